#pragma once

#include <QObject>
#include <QStringList>

#include <cstdio>
#include <vector>

// One progress line per port on stderr while radios are read or written, drawn only when
// stderr is a terminal and the user has not asked for quiet: a pipe or a log file gets nothing
// extra. The lines are taken away again when the exchanges have ended, so that the terminal
// keeps only the results.
class ProgressBars : public QObject {
public:
    explicit ProgressBars(const QStringList &ports, std::FILE *out = stderr);
    ~ProgressBars() override;
    ProgressBars(const ProgressBars &) = delete;
    ProgressBars &operator=(const ProgressBars &) = delete;

    bool shown() const { return m_shown; }
    void setProgress(qsizetype line, int maximum, int position);

private:
    struct Line {
        QString port;
        int percent = 0;
    };

    void draw(bool first);
    void erase();

    std::FILE *m_out;
    bool m_shown;
    std::vector<Line> m_lines;
    int m_portWidth = 0;
};
