#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <functional>

// The layers of src/ include and link one way. The README's layout table is the one statement of
// which folder may include which; this test holds every include of src/, tools/, bench/ and fuzz/
// and every folder library's link list against it, and the table against itself, so a circle
// can enter neither the code, the build nor the table.

namespace {

const QString kSourceDir = QStringLiteral(RVK48_SOURCE_DIR);

struct Layer {
    QString path; // "src/ui/grid", "tools/rvk48ctl", or a single file such as "src/main.cpp"
    QStringList includes; // the folders it may include from, besides itself, as they are included
};

// The folders whose files are held to the table, and the roots an include is looked up under.
const QStringList kCheckedFolders = {QStringLiteral("src"), QStringLiteral("tools"),
                                     QStringLiteral("bench"), QStringLiteral("fuzz")};
const QStringList kIncludeRoots = {QStringLiteral("src/"), QStringLiteral("tools/")};

// Rows of the layout table look like: | `src/link` | what it holds | `app`, `lang`, `radio` |
QList<Layer> readLayoutTable(QString *error) {
    QFile readme(kSourceDir + QStringLiteral("/README.md"));
    if (!readme.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("README.md cannot be read");
        return {};
    }
    static const QRegularExpression row(
        QStringLiteral("^\\|\\s*`((?:src|tools|bench|fuzz)[^`]*)`\\s*\\|.*\\|(.*)\\|\\s*$"));
    static const QRegularExpression quoted(QStringLiteral("`([^`]+)`"));
    QList<Layer> layers;
    for (const QByteArray &line : readme.readAll().split('\n')) {
        const auto match = row.match(QString::fromUtf8(line).trimmed());
        if (!match.hasMatch())
            continue;
        Layer layer{match.captured(1), {}};
        for (auto it = quoted.globalMatch(match.captured(2)); it.hasNext();)
            layer.includes << it.next().captured(1);
        layers << layer;
    }
    if (layers.isEmpty())
        *error = QStringLiteral("README.md has no layout table with src/ rows");
    return layers;
}

// The layer a path under the source root belongs to: the longest row that is a prefix of it.
const Layer *layerOf(const QList<Layer> &layers, const QString &path) {
    const Layer *found = nullptr;
    for (const Layer &layer : layers) {
        const bool inside = path == layer.path || path.startsWith(layer.path + QLatin1Char('/'));
        if (inside && (!found || layer.path.size() > found->path.size()))
            found = &layer;
    }
    return found;
}

// A folder as others include it: "ui/grid" for src/ui/grid, "rvk48ctl" for tools/rvk48ctl.
QString folderName(const Layer &layer) {
    for (const QString &root : kIncludeRoots)
        if (layer.path.startsWith(root))
            return layer.path.mid(root.size());
    return layer.path;
}

// The layer an include path ("radio/DataFile.h", "rvk48ctl/CommandLine.h") comes from.
const Layer *layerOfInclude(const QList<Layer> &layers, const QString &included) {
    for (const QString &root : kIncludeRoots)
        if (const Layer *layer = layerOf(layers, root + included);
            layer && layer->path.startsWith(root))
            return layer;
    return nullptr;
}

// The layer a library target stands for: rvk48_ui_grid is src/ui/grid, rvk48ctl_commands
// tools/rvk48ctl.
const Layer *layerOfTarget(const QList<Layer> &layers, const QString &target) {
    if (target == QLatin1String("rvk48ctl_commands"))
        return layerOf(layers, QStringLiteral("tools/rvk48ctl"));
    if (!target.startsWith(QLatin1String("rvk48_")))
        return nullptr;
    const QString folder = target.mid(6).replace(QLatin1Char('_'), QLatin1Char('/'));
    const Layer *layer = layerOf(layers, QStringLiteral("src/") + folder);
    return layer && layer->path == QStringLiteral("src/") + folder ? layer : nullptr;
}

} // namespace

class tst_IncludeDirection : public QObject {
    Q_OBJECT

private slots:
    void tableHasNoCircle();
    void everyIncludeFollowsTheTable();
    void everyLibraryLinksByTheTable();
};

void tst_IncludeDirection::tableHasNoCircle() {
    QString error;
    const QList<Layer> layers = readLayoutTable(&error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QHash<QString, QStringList> edges;
    for (const Layer &layer : layers) {
        for (const QString &below : layer.includes) {
            const Layer *target = layerOfInclude(layers, below);
            QVERIFY2(target && folderName(*target) == below,
                     qPrintable(QStringLiteral("%1 names %2, which has no row of its own")
                                    .arg(layer.path, below)));
            edges[folderName(layer)] << below;
        }
    }
    // Depth-first search: a folder met again while it is still being walked closes a circle.
    QSet<QString> done, walking;
    std::function<QString(const QString &)> walk = [&](const QString &folder) -> QString {
        if (done.contains(folder))
            return {};
        if (walking.contains(folder))
            return folder;
        walking.insert(folder);
        for (const QString &below : edges.value(folder))
            if (const QString circle = walk(below); !circle.isEmpty())
                return folder + QStringLiteral(" -> ") + circle;
        walking.remove(folder);
        done.insert(folder);
        return {};
    };
    for (const Layer &layer : layers) {
        const QString circle = walk(folderName(layer));
        QVERIFY2(circle.isEmpty(), qPrintable(QStringLiteral("circle: ") + circle));
    }
}

void tst_IncludeDirection::everyIncludeFollowsTheTable() {
    QString error;
    const QList<Layer> layers = readLayoutTable(&error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*\"([^\"]+)\""),
                                            QRegularExpression::MultilineOption);
    QStringList faults;
    QSet<QString> foldersSeen;
    int files = 0;
    for (const QString &folder : kCheckedFolders) {
        QDirIterator it(kSourceDir + QLatin1Char('/') + folder,
                        {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next().mid(kSourceDir.size() + 1);
            // Files of the tools that belong to no program (shell completion, manual pages) are
            // no code.
            if (path.startsWith(QLatin1String("tools/")) && path.count(QLatin1Char('/')) < 2)
                continue;
            ++files;
            foldersSeen.insert(folder);
            const Layer *own = layerOf(layers, path);
            if (!own) {
                faults << path + QStringLiteral(": its folder has no row in the layout table");
                continue;
            }
            QFile file(it.filePath());
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QString text = QString::fromUtf8(file.readAll());
            for (auto m = include.globalMatch(text); m.hasNext();) {
                const QString included = m.next().captured(1);
                // A name without a folder is a header beside the file (or a generated one).
                if (!included.contains(QLatin1Char('/')) ||
                    included == QStringLiteral("app/Version.h"))
                    continue;
                const Layer *target = layerOfInclude(layers, included);
                if (!target) {
                    // Test and fuzz support headers beside the files ("support/TempDir.h") have a
                    // folder but no layer of their own.
                    if (QFileInfo::exists(kSourceDir + QLatin1Char('/') + QFileInfo(path).path() +
                                          QLatin1Char('/') + included))
                        continue;
                    faults << QStringLiteral("%1 includes \"%2\", which is no folder of the table")
                                  .arg(path, included);
                } else if (target != own && !own->includes.contains(folderName(*target))) {
                    faults << QStringLiteral("%1 includes \"%2\": %3 may not include from %4")
                                  .arg(path, included, own->path, target->path);
                }
            }
        }
    }
    QVERIFY2(files > 0, "no source file found");
    for (const QString &folder : kCheckedFolders)
        QVERIFY2(foldersSeen.contains(folder), qPrintable(folder + QStringLiteral(" has no file")));
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

// A library that links another library than its row allows would let its files include that
// library's headers through the include path the link brings.
void tst_IncludeDirection::everyLibraryLinksByTheTable() {
    QString error;
    const QList<Layer> layers = readLayoutTable(&error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // rvk48_folder_library(NAME SOURCES ... DEPENDS ...) in src/, and the tool's library.
    static const QRegularExpression folderLibrary(
        QStringLiteral("rvk48_folder_library\\((\\w+)([^)]*)\\)"));
    static const QRegularExpression linked(
        QStringLiteral("target_link_libraries\\((rvk48ctl_commands)([^)]*)\\)"));
    QStringList faults;
    int libraries = 0;
    QDirIterator it(kSourceDir, {QStringLiteral("CMakeLists.txt")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = path.mid(kSourceDir.size() + 1);
        if (!relative.startsWith(QLatin1String("src/")) &&
            !relative.startsWith(QLatin1String("tools/")))
            continue;
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        for (const QRegularExpression *pattern : {&folderLibrary, &linked}) {
            for (auto m = pattern->globalMatch(text); m.hasNext();) {
                const auto match = m.next();
                const Layer *own = layerOfTarget(layers, match.captured(1));
                if (!own) {
                    faults << QStringLiteral("%1: %2 is the library of no folder of the table")
                                  .arg(relative, match.captured(1));
                    continue;
                }
                ++libraries;
                for (const QString &word : match.captured(2).split(
                         QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
                    const Layer *target = layerOfTarget(layers, word);
                    if (target && target != own && !own->includes.contains(folderName(*target)))
                        faults << QStringLiteral("%1: %2 links %3, which %4 may not use")
                                      .arg(relative, match.captured(1), word, own->path);
                }
            }
        }
    }
    QVERIFY2(libraries > 0, "no folder library found");
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(tst_IncludeDirection)
#include "tst_IncludeDirection.moc"
