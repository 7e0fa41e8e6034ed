#pragma once

#include <QStringList>
#include <QtGlobal>

// Collects what the code under test writes to stderr through Qt's messages
// while it lives (one test at a time; the previous handler is put back).
class CaughtWarnings
{
public:
    CaughtWarnings()
    {
        lines().clear();
        m_previous = qInstallMessageHandler(&CaughtWarnings::catchOne);
    }
    ~CaughtWarnings() { qInstallMessageHandler(m_previous); }
    CaughtWarnings(const CaughtWarnings &) = delete;
    CaughtWarnings &operator=(const CaughtWarnings &) = delete;

    static QStringList &lines()
    {
        static QStringList caught;
        return caught;
    }

private:
    static void catchOne(QtMsgType, const QMessageLogContext &, const QString &message) { lines() << message; }

    QtMessageHandler m_previous;
};
