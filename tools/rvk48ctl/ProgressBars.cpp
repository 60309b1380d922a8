/*
 * Draws one text bar per port at a terminal and redraws all of them in place with ANSI cursor
 * moves whenever a percentage changes. The constructor draws the first frame and hooks
 * CtlMessages, so that every message erases the bars before it is printed and draws them again
 * below it. The destructor removes that hook and erases the bars. When nothing is shown, every
 * method returns at once.
 */
#include "ProgressBars.h"

#include "CtlMessages.h"

#include <QString>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

constexpr int kBarWidth = 30;

bool isTerminal(std::FILE *out) {
#ifdef Q_OS_UNIX
    return ::isatty(::fileno(out)) == 1;
#else
    Q_UNUSED(out);
    return false;
#endif
}

} // namespace

ProgressBars::ProgressBars(const QStringList &ports, std::FILE *out)
    : m_out(out), m_shown(!ports.isEmpty() && isTerminal(out) &&
                          CtlMessages::verbosity() != CtlMessages::Verbosity::Quiet) {
    for (const QString &port : ports) {
        m_lines.push_back({port, 0});
        m_portWidth = std::max(m_portWidth, int(port.size()));
    }
    if (!m_shown)
        return;
    draw(true);
    CtlMessages::setAroundMessage([this](bool before) {
        if (before)
            erase();
        else
            draw(true);
    });
}

ProgressBars::~ProgressBars() {
    if (!m_shown)
        return;
    CtlMessages::setAroundMessage(nullptr);
    erase();
}

void ProgressBars::erase() {
    // Back to the first line and erase to the end of the screen.
    std::fprintf(m_out, "\x1b[%zuA\r\x1b[J", m_lines.size());
    // The cursor is left on the first bar's line, so the next message or the next first draw
    // starts there.
    std::fflush(m_out);
}

void ProgressBars::setProgress(qsizetype line, int maximum, int position) {
    if (!m_shown || line < 0 || size_t(line) >= m_lines.size() || maximum <= 0)
        return;
    // Integer percent, for example position 512 of maximum 2048 gives 25. The clamp turns a
    // negative position into 0 and one past maximum into 100.
    const int percent = std::clamp(position * 100 / maximum, 0, 100);
    // Redrawn only when a line changes, not for every block.
    if (percent == m_lines[size_t(line)].percent)
        return;
    m_lines[size_t(line)].percent = percent;
    draw(false);
}

void ProgressBars::draw(bool first) {
    QString text;
    // A redraw first climbs back over the lines it drew before. A first draw has nothing above it
    // to climb over.
    if (!first)
        text += QStringLiteral("\x1b[%1A").arg(m_lines.size());
    for (const Line &line : m_lines) {
        // At 25 percent, 25 * 30 / 100 gives 7 '#' characters and 23 '.' characters.
        const int filled = line.percent * kBarWidth / 100;
        text += QStringLiteral("\r\x1b[K%1 [%2%3] %4%\n")
                    .arg(line.port, -m_portWidth)
                    .arg(QString(filled, QLatin1Char('#')),
                         QString(kBarWidth - filled, QLatin1Char('.')))
                    .arg(line.percent, 3);
    }
    std::fputs(text.toUtf8().constData(), m_out);
    std::fflush(m_out);
}
