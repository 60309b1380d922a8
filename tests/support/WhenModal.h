#pragma once

#include <QApplication>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

// Runs handle once on each modal window of type W that comes up while this lives.
template <typename W> class WhenModal : public QObject {
public:
    explicit WhenModal(std::function<void(W *)> handle) : m_handle(std::move(handle)) {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            auto *window = qobject_cast<W *>(QApplication::activeModalWidget());
            if (!window || window == m_handled)
                return;
            m_handled = window;
            ++seen;
            m_handle(window);
        });
        m_timer.start();
    }
    int seen = 0;

private:
    std::function<void(W *)> m_handle;
    QTimer m_timer;
    QPointer<W> m_handled;
};
