#include "views/ScreenStack.h"

#include <QKeyEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

#include <cmath>

#include "utility/SettingObj.h"
#include "views/ScreenRegistry.h"

namespace {
// A screen may push from inside its own handler (a QML click): it is deleted
// once control is back in the event loop, after its listeners are closed.
void deleteLaterScreen(Screen *screen)
{
    if (screen)
        screen->deleteLater();
}
}

ScreenStack::ScreenStack(QObject *parent)
    : QObject(parent)
    , m_current(nullptr, &deleteLaterScreen)
{
    connect(&SettingObj::getInstance(), &SettingObj::scaleViewChanged, this, &ScreenStack::followHostSize);
}

double ScreenStack::layoutScale()
{
    const double scale = SettingObj::getInstance().scaleView();
    return std::isfinite(scale) && scale > 0 ? scale : 1;
}

ScreenStack::~ScreenStack()
{
    if (m_item)
        delete m_item.data();
    if (m_current) {
        m_current->leave();
        delete m_current.release();
    }
}

void ScreenStack::setQmlHost(QQmlEngine *engine, QQuickItem *host)
{
    m_engine = engine;
    m_host = host;
    if (!host)
        return;
    connect(host, &QQuickItem::widthChanged, this, &ScreenStack::followHostSize);
    connect(host, &QQuickItem::heightChanged, this, &ScreenStack::followHostSize);
    followHostSize();
    if (m_current && !m_item)
        makeItem();
}

void ScreenStack::watchBackKey(QObject *target, bool isAndroid)
{
    m_isAndroid = isAndroid;
    target->installEventFilter(this);
}

void ScreenStack::push(const QString &name, ScreenData data)
{
    // A "left" hook that pushes again must not nest a second switch.
    if (m_switching)
        return;
    Entry entry{name, std::move(data)};
    m_entries.append(entry);
    while (m_entries.size() > MaxDepth)
        m_entries.removeFirst();
    show(entry);
}

bool ScreenStack::back()
{
    if (m_switching || m_entries.size() < 2)
        return false;
    m_entries.removeLast();
    // The back key comes through an event filter: nothing may leave it.
    m_current->guard("back", [this] { show(m_entries.last()); });
    return true;
}

bool ScreenStack::handleKey(const QKeyEvent &event)
{
    const bool backKey = event.key() == Qt::Key_Back || (!m_isAndroid && event.key() == Qt::Key_Escape);
    if (!backKey)
        return false;
    back();
    return true;
}

bool ScreenStack::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && handleKey(*static_cast<QKeyEvent *>(event)))
        return true;
    return QObject::eventFilter(watched, event);
}

QStringList ScreenStack::names() const
{
    QStringList out;
    for (const auto &e : m_entries)
        out.append(e.name);
    return out;
}

void ScreenStack::setPortrait(bool portrait)
{
    if (portrait == m_portrait)
        return;
    m_portrait = portrait;
    emit portraitChanged();
    if (m_current)
        m_current->applyPortrait(portrait);
}

void ScreenStack::leaveCurrent()
{
    if (!m_current)
        return;
    m_current->leave();
    if (m_item) {
        m_item->setVisible(false);
        m_item->setParentItem(nullptr);
        m_item->deleteLater();
        m_item = nullptr;
    }
    m_current.reset();
}

void ScreenStack::show(const Entry &entry)
{
    m_switching = true;
    leaveCurrent();
    std::unique_ptr<Screen> made;
    try {
        made = ScreenRegistry::make(entry.name);
    } catch (...) {
        // A screen that cannot be made is not entered: back to the one before.
        m_switching = false;
        if (!m_entries.isEmpty() && m_entries.last().name == entry.name)
            m_entries.removeLast();
        if (!m_entries.isEmpty())
            show(m_entries.last());
        throw;
    }
    made->attach(this, entry.name, entry.data, m_portrait);
    m_current.reset(made.release());
    makeItem();
    m_switching = false;
    emit currentChanged();
    m_current->enter();
}

void ScreenStack::makeItem()
{
    if (!m_engine || !m_host || !m_current)
        return;
    const QUrl url = ScreenRegistry::layout(m_current->screenName());
    QQmlComponent component(m_engine, url);
    // A layout takes its screen as a typed required property, so the lint
    // checks what it reads from it.
    QObject *object = component.createWithInitialProperties(
        {{QStringLiteral("screen"), QVariant::fromValue<QObject *>(m_current.get())}});
    auto *item = qobject_cast<QQuickItem *>(object);
    if (!item) {
        qWarning("Screen layout %s failed: %s", qPrintable(url.toString()), qPrintable(component.errorString()));
        delete object;
        return;
    }
    item->setParentItem(m_host);
    m_item = item;
    followHostSize();
}

void ScreenStack::followHostSize()
{
    if (!m_host)
        return;
    if (m_item) {
        // The layout is laid out in a box smaller by the scale and drawn
        // larger by it, so it fills the host.
        const double scale = layoutScale();
        m_item->setTransformOrigin(QQuickItem::TopLeft);
        m_item->setScale(scale);
        m_item->setWidth(m_host->width() / scale);
        m_item->setHeight(m_host->height() / scale);
    }
    if (m_host->width() > 0 && m_host->height() > 0)
        setPortrait(m_host->height() >= m_host->width());
}
