#include "ui/main/HelpWindow.h"

#include "app/AppState.h"
#include "lang/widgets/ApplyLanguage.h"
#include "ui/main/HelpLauncher.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QStyle>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {

constexpr int kAnchorRole = Qt::UserRole;

QPushButton *makeButton(const char *name, const QString &text, QStyle::StandardPixmap icon,
                        QWidget *parent) {
    auto *button = new QPushButton(parent->style()->standardIcon(icon), text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    return button;
}

// The first anchor a block carries, as <h2 id="..."> leaves it on the heading's text.
QString anchorOf(const QTextBlock &block) {
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QStringList names = it.fragment().charFormat().anchorNames();
        if (!names.isEmpty())
            return names.constFirst();
    }
    return {};
}

} // namespace

HelpWindow::HelpWindow(const AppState &all, QWidget *parent)
    : QWidget(parent, Qt::Window), m_all(all) {
    setObjectName(QStringLiteral("fHelp"));
    setWindowTitle(QStringLiteral("RVK-48 Help"));

    btnBack = makeButton("btnBack", QStringLiteral("&Back"), QStyle::SP_ArrowBack, this);
    btnForward =
        makeButton("btnForward", QStringLiteral("&Forward"), QStyle::SP_ArrowForward, this);
    btnHome = makeButton("btnHome", QStringLiteral("&Contents"), QStyle::SP_DirHomeIcon, this);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnBack);
    buttons->addWidget(btnForward);
    buttons->addWidget(btnHome);
    buttons->addStretch();

    m_contents = new QListWidget(this);
    m_contents->setObjectName(QStringLiteral("lbContents"));
    SetTag(m_contents, -2); // the headings of the pages, already in their language
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("reHelp"));
    // Links to the web still go to the browser where there is one; the pages need none.
    m_browser->setOpenExternalLinks(true);

    auto *splitter = new QSplitter(this);
    splitter->addWidget(m_contents);
    splitter->addWidget(m_browser);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({220, 680});

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addWidget(splitter, 1);
    resize(900, 640);

    btnBack->setEnabled(false);
    btnForward->setEnabled(false);
    connect(btnBack, &QPushButton::clicked, m_browser, &QTextBrowser::backward);
    connect(btnForward, &QPushButton::clicked, m_browser, &QTextBrowser::forward);
    connect(btnHome, &QPushButton::clicked, this, [this] { m_browser->setSource(m_index); });
    connect(m_browser, &QTextBrowser::backwardAvailable, btnBack, &QPushButton::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, btnForward, &QPushButton::setEnabled);
    connect(m_contents, &QListWidget::itemActivated, this, &HelpWindow::contentsClicked);
    connect(m_contents, &QListWidget::itemClicked, this, &HelpWindow::contentsClicked);
    // The keys every browser uses for the same steps.
    connect(new QShortcut(QKeySequence::Back, this), &QShortcut::activated, m_browser,
            &QTextBrowser::backward);
    connect(new QShortcut(QKeySequence::Forward, this), &QShortcut::activated, m_browser,
            &QTextBrowser::forward);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this,
            &QWidget::close);
}

void HelpWindow::ShowPages() {
    ApplyCurrentLanguage(this, m_all, true);
    const QUrl index =
        QUrl::fromLocalFile(HelpLauncher::HtmlIndexPath(m_all.AppPath, m_all.LangName));
    if (index == m_index)
        return;
    // The pages of both languages share their anchors: a reader inside them stays at the topic.
    QUrl target = index;
    const QUrl current = m_browser->source();
    if (!m_index.isEmpty() && current.adjusted(QUrl::RemoveFragment) == m_index)
        target.setFragment(current.fragment());
    m_index = index;
    m_browser->setSource(target);
    // The history belonged to the other language's pages; only the page now shown stays.
    m_browser->clearHistory();
    fillContents();
}

void HelpWindow::fillContents() {
    m_contents->clear();
    for (QTextBlock block = m_browser->document()->begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        const QString anchor = anchorOf(block);
        // The page's own title leads to its top; a heading without an anchor cannot be reached.
        if (level < 1 || level > 2 || (level == 2 && anchor.isEmpty()))
            continue;
        auto *item = new QListWidgetItem(block.text().trimmed(), m_contents);
        item->setData(kAnchorRole, level == 1 ? QString() : anchor);
        if (level == 1) {
            QFont font = item->font();
            font.setBold(true);
            item->setFont(font);
        }
    }
}

void HelpWindow::contentsClicked(QListWidgetItem *item) {
    QUrl target = m_index;
    const QString anchor = item->data(kAnchorRole).toString();
    if (!anchor.isEmpty())
        target.setFragment(anchor);
    m_browser->setSource(target);
}
