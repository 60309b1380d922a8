/*
 * Copy and paste of channel grid cells through the system clipboard, and export and import of the
 * channel table as CSV. Copy turns the selected (or current) grid cells into column and row pairs
 * of the channel table and puts CopyChannelCells' text on the clipboard. Paste splits the
 * clipboard text into rows of cells and writes them with the current cell as the top-left corner,
 * inside one undo record, then lists a note for each cell it could not take. Import reads the
 * whole file with the current language's words, applies it as one undo step and shows a summary.
 * attachClipCommands looks up actions by object name, so it has to run after createMenus has named
 * them.
 */
#include "ui/main/MainFrm.h"

#include "app/AppState.h"
#include "app/MsgBox.h"
#include "lang/Language.h"
#include "radio/ChannelCsv.h"
#include "radio/ChannelPaste.h"
#include "radio/ProgramData.h"
#include "radio/ValueForms.h"
#include "ui/grid/ChInfo.h"
#include "ui/grid/ChannelTableModel.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>

namespace {

// Used by both the export and the import dialog.
const QString kCsvFilter = QStringLiteral("CSV (*.csv)");
// How many notes of an import the summary shows before the rest goes behind Details.
constexpr qsizetype kSummaryNotes = 20;

} // namespace

// --- commands ----------------------------------------------------------------------------------

void TfMainFrm::attachClipCommands() {
    // The grid's context menu offers the same commands as the Edit menu.
    TChannelGrid *grid = m_chInfo->gvData;
    // A right click shows the widget's own action list, which the loop below fills.
    grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Actions are found by the object names createMenus gives them; a name not found yet is
    // skipped, so this only works once the menus exist.
    for (const char *name : {"nCopy", "nPaste"})
        if (QAction *action = findChild<QAction *>(QString::fromLatin1(name)))
            grid->addAction(action);
}

// --- copy and paste ----------------------------------------------------------------------------

void TfMainFrm::CopyCommand() {
    TChannelGrid *grid = m_chInfo->gvData;
    QModelIndexList indexes = grid->selectionModel()->selectedIndexes();
    // With no selection the current cell alone is copied; with neither there is nothing to copy.
    if (indexes.isEmpty() && grid->currentIndex().isValid())
        indexes << grid->currentIndex();
    // Pairs are (column, row) in channel table terms, converted from the view's index by the
    // model, since the view's index can differ from the table's coordinates.
    QList<QPair<int, int>> cells;
    for (const QModelIndex &index : indexes)
        cells << qMakePair(ChannelTableModel::TableColumn(index),
                           ChannelTableModel::TableRow(index));
    if (!cells.isEmpty())
        QGuiApplication::clipboard()->setText(CopyChannelCells(m_chInfo->Table(), cells));
}

void TfMainFrm::PasteCommand() {
    const QModelIndex current = m_chInfo->gvData->currentIndex();
    const QList<QStringList> cells = SplitPastedText(QGuiApplication::clipboard()->text());
    // Pasting needs the current cell as its anchor; an empty clipboard or no current cell does
    // nothing.
    if (!current.isValid() || cells.isEmpty())
        return;
    const ChannelTexts texts = m_chInfo->Texts();
    PasteResult result;
    // The whole paste is one undo step; the result is taken out by reference so it can be reported
    // after the record closes.
    ChangeRecord(QStringLiteral("UndoPaste"), [&] {
        result = PasteChannelCells(cells, ChannelTableModel::TableColumn(current),
                                   ChannelTableModel::TableRow(current), m_chInfo->Table(),
                                   *m_db.All, texts);
    });

    const TLanguage &language = *m_db.Language;
    QStringList lines;
    for (const PasteNote &note : result.Notes) {
        QString what;
        switch (note.What) {
        case PasteNote::Kind::Unreadable:
            what = language.PasteUnreadable.arg(note.Text);
            break;
        case PasteNote::Kind::BeyondLimits:
            what = language.PasteBeyondLimits.arg(note.Text, QString::number(m_db.All->LimitLow),
                                                  QString::number(m_db.All->LimitHigh));
            break;
        case PasteNote::Kind::Unlisted:
            what = UnlistedToneNote(note.Result, language);
            break;
        case PasteNote::Kind::OutsideBand:
            what = language.PasteOutBand.arg(note.Text);
            break;
        case PasteNote::Kind::EmptyChannel:
            what = language.PasteNoChannel.arg(note.Text);
            break;
        }
        // The row shown is note.Row minus one, so a note with Row 5 names channel 4; value() gives
        // an empty column heading when Column - 1 falls outside the layout.
        lines << language.PasteCell.arg(language.Channel, QString::number(note.Row - 1),
                                        texts.ColumnLayout.value(note.Column - 1), what);
    }
    // Counts of pasted rows and columns that fell past the edge of the table.
    if (result.RowsBeyond > 0)
        lines << language.PasteRowsBeyond.arg(result.RowsBeyond);
    if (result.ColumnsBeyond > 0)
        lines << language.PasteColumnsBeyond.arg(result.ColumnsBeyond);
    // The box appears only when some cell or edge has something to report.
    if (!lines.isEmpty())
        ShowMsgBox({QStringLiteral("PasteNotes")}, language.Caution,
                   language.PasteNotes + u'\n' + lines.join(u'\n'), MsgBoxKind::Info);
}

// --- CSV ---------------------------------------------------------------------------------------

QString TfMainFrm::ChooseCsvFile(int command) {
    // One dialog serves both directions; the object name tells the export and import dialogs
    // apart.
    const bool exporting = command == CmdExportCsv;
    QFileDialog dialog(this, CommandTitle(command));
    dialog.setObjectName(exporting ? QStringLiteral("sdExportCsv") : QStringLiteral("odImportCsv"));
    dialog.setNameFilter(kCsvFilter);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.setAcceptMode(exporting ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(exporting ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The dialog starts in the open data file's folder; an export proposes its name, so "a.b.dat"
    // suggests "a.b.csv". With no data file the dialog keeps its own default.
    if (!DataFileName.isEmpty()) {
        const QFileInfo data(DataFileName);
        dialog.setDirectory(data.absolutePath());
        if (exporting)
            dialog.selectFile(data.completeBaseName() + QStringLiteral(".csv"));
    }
    // Cancel, or no file chosen, gives an empty path, which every caller treats as "do nothing".
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void TfMainFrm::ExportCsvCommand() {
    const QString path = ChooseCsvFile(CmdExportCsv);
    if (path.isEmpty())
        return;
    const QByteArray csv = ExportChannelCsv(m_chInfo->Table(), *m_db.All);
    // Written whole or not at all: an earlier export of the same name survives a failure.
    QSaveFile file(path);
    // A short write counts as failure too; commit() is then never reached, so the target file is
    // left as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(csv) != csv.size() || !file.commit())
        ShowMsgBox(
            {QStringLiteral("CsvWriteError")}, m_db.Language->Caution,
            m_db.Language->CsvWriteError.arg(QDir::toNativeSeparators(path), file.errorString()),
            MsgBoxKind::Info);
}

void TfMainFrm::ImportCsvCommand() {
    const QString path = ChooseCsvFile(CmdImportCsv);
    if (path.isEmpty())
        return;
    const TLanguage &language = *m_db.Language;
    const QString shownPath = QDir::toNativeSeparators(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ShowMsgBox({QStringLiteral("CsvReadError")}, language.Caution,
                   language.CsvReadError.arg(shownPath, file.errorString()), MsgBoxKind::Info);
        return;
    }
    const ChannelTexts texts = m_chInfo->Texts();
    // The CSV words are built in, then the language file's and the grid's words are applied in
    // that order.
    CsvTexts csvTexts = CsvTexts::BuiltIn();
    csvTexts.ApplyLanguageFile(LanguageFilePath(m_db.All->AppPath, m_db.All->LangName));
    csvTexts.UseGridWords(texts);
    const CsvImport import = ReadChannelCsv(file.readAll(), *m_db.All, csvTexts);
    // A non-empty Error means the file was refused as a whole and the table is untouched.
    if (!import.Error.isEmpty()) {
        ShowMsgBox({QStringLiteral("CsvRefused")}, language.Caution,
                   language.CsvRefused.arg(shownPath, import.Error), MsgBoxKind::Info);
        return;
    }
    // No undo record is made when the file brought no channels.
    if (!import.Channels.isEmpty()) {
        ChangeRecord(QStringLiteral("UndoImportCsv"),
                     [&] { ApplyChannelCsv(import, m_chInfo->Table(), *m_db.All, texts); });
    }

    QStringList numbers;
    for (const CsvChannel &channel : import.Channels)
        numbers << QString::number(channel.Number);
    QStringList notes;
    notes.reserve(import.Notes.size());
    for (const CsvNote &note : import.Notes)
        notes << (note.What == CsvNote::Kind::Skipped ? language.CsvSkipped : language.CsvNoted)
                     .arg(QString::number(note.Line), note.Text);
    // A box lays out all of its text at once: a long list stays behind Details, where it is
    // laid out only when asked for.
    QStringList shown{numbers.isEmpty()
                          ? language.CsvNoChannel
                          : language.CsvImported.arg(numbers.join(QStringLiteral(", ")))};
    // Only the first kSummaryNotes notes are shown: with 25 notes, 20 are listed, CsvMore reports
    // the other 5 and Details holds all 25.
    shown << notes.mid(0, kSummaryNotes);
    QString details;
    if (notes.size() > kSummaryNotes) {
        shown << language.CsvMore.arg(notes.size() - kSummaryNotes);
        details = notes.join(u'\n');
    }
    // The box's identity differs by outcome, so an empty import and a real one are told apart.
    ShowMsgBox({numbers.isEmpty() ? QStringLiteral("CsvNoChannel") : QStringLiteral("CsvImported")},
               language.Info, shown.join(u'\n'), MsgBoxKind::Info, details);
}
