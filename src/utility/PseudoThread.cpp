/*
 * Spends spare frame time on a job: enterFrame sets the frame's deadline, input handlers raise
 * flags, and render calls the job while the clock is short of the deadline. The source is acquired
 * once on construction and released once, on completion or destruction.
 */
#include "utility/PseudoThread.h"

#include "platform/device/FrameSource.h"

namespace utility {

PseudoThread::PseudoThread(FrameSource *frames, Job job, const QVariant &argument, QObject *parent)
    : QObject(parent)
    , m_frames(frames)
    , m_job(std::move(job))
    , m_argument(argument)
{
    connect(frames, &FrameSource::enterFrame, this, &PseudoThread::enterFrame);
    connect(frames, &FrameSource::pointerMoved, this, [this] { m_pointer = true; });
    connect(frames, &FrameSource::keyPressed, this, [this] { m_key = true; });
    connect(frames, &FrameSource::render, this, &PseudoThread::render);
    frames->acquire();
    m_attached = true;
}

PseudoThread::~PseudoThread()
{
    if (m_attached)
        detach();
}

void PseudoThread::enterFrame()
{
    m_start = m_frames->clockMs();
    // At 60 fps the whole-number division gives a budget of 16 ms; a rate of 0 is read as 1.
    m_due = m_start + 1000 / qMax(1, m_frames->frameRate());
}

void PseudoThread::render()
{
    if (!m_due)
        return;
    // With a 16 ms budget the deadline moves to 84 ms before the frame's start, so the loop is not
    // entered.
    if (m_pointer || m_key)
        *m_due -= RENDER_DEDUCTION;
    while (m_frames && m_frames->clockMs() < *m_due) {
        if (m_job(m_argument))
            continue;
        if (!m_attached)
            return;
        detach();
        emit threadComplete();
    }
    m_pointer = false;
    m_key = false;
}

void PseudoThread::detach()
{
    m_attached = false;
    // The pointer is null once the source is destroyed, and there is then nothing to release.
    if (m_frames) {
        m_frames->disconnect(this);
        m_frames->release();
    }
}

}
