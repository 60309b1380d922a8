#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <functional>

// The layers of src/ include one way. The README's layout table is the one statement of which
// folder may include which; this test holds every include of src/ against it, and the table
// against itself, so a circle can enter neither the code nor the table.

namespace {

const QString kSourceDir = QStringLiteral(RVK48_SOURCE_DIR);

struct Layer {
    QString path;         // "src/ui/grid", or a single file such as "src/main.cpp"
    QStringList includes; // folders below src/ it may include from, besides itself
};

// Rows of the layout table look like: | `src/link` | what it holds | `app`, `lang`, `radio` |
QList<Layer> readLayoutTable(QString *error) {
    QFile readme(kSourceDir + QStringLiteral("/README.md"));
    if (!readme.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("README.md cannot be read");
        return {};
    }
    static const QRegularExpression row(QStringLiteral("^\\|\\s*`(src/[^`]+)`\\s*\\|.*\\|(.*)\\|\\s*$"));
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

QString folderName(const Layer &layer) {
    return layer.path.mid(4); // without "src/"
}

} // namespace

class tst_IncludeDirection : public QObject {
    Q_OBJECT

private slots:
    void tableHasNoCircle();
    void everyIncludeFollowsTheTable();
};

void tst_IncludeDirection::tableHasNoCircle() {
    QString error;
    const QList<Layer> layers = readLayoutTable(&error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QHash<QString, QStringList> edges;
    for (const Layer &layer : layers) {
        for (const QString &below : layer.includes) {
            const Layer *target = layerOf(layers, QStringLiteral("src/") + below);
            QVERIFY2(target && target->path == QStringLiteral("src/") + below,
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
    int files = 0;
    QDirIterator it(kSourceDir + QStringLiteral("/src"), {QStringLiteral("*.h"), QStringLiteral("*.cpp")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next().mid(kSourceDir.size() + 1);
        ++files;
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
            if (!included.contains(QLatin1Char('/')) || included == QStringLiteral("app/Version.h"))
                continue;
            const Layer *target = layerOf(layers, QStringLiteral("src/") + included);
            if (!target) {
                faults << QStringLiteral("%1 includes \"%2\", which is not a folder of src/")
                              .arg(path, included);
            } else if (target != own && !own->includes.contains(folderName(*target))) {
                faults << QStringLiteral("%1 includes \"%2\": %3 may not include from %4")
                              .arg(path, included, own->path, target->path);
            }
        }
    }
    QVERIFY2(files > 0, "no source file found under src/");
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(tst_IncludeDirection)
#include "tst_IncludeDirection.moc"
