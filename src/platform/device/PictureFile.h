#pragma once

#include <QObject>
#include <QString>

// A picture file that a gallery chooser or a camera hands over: its path is
// known at once, or arrives later (a cloud gallery still downloading, a
// camera still writing), or never.
class PictureFile : public QObject
{
    Q_OBJECT

public:
    enum class State { Pending, Ready, Failed };

    explicit PictureFile(QObject *parent = nullptr)
        : QObject(parent)
    {
    }
    // A file that is there already.
    explicit PictureFile(const QString &path, QObject *parent = nullptr)
        : QObject(parent)
        , m_state(State::Ready)
        , m_path(path)
    {
    }

    State state() const { return m_state; }
    QString path() const { return m_path; }

    void deliver(const QString &path)
    {
        if (m_state != State::Pending)
            return;
        m_state = State::Ready;
        m_path = path;
        emit delivered();
    }
    void fail()
    {
        if (m_state != State::Pending)
            return;
        m_state = State::Failed;
        emit failed();
    }

signals:
    void delivered();
    void failed();

private:
    State m_state = State::Pending;
    QString m_path;
};
