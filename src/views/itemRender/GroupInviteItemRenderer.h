#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "services/records/InviteRecord.h"

// One join request of the invitation list and what its row shows: the
// requesting user, which button of the acceptance pair and of the block pair
// is offered, and which of its calls run. The two pairs start from the
// request's flags and are swapped only by a successful action; the request
// itself is never changed. Kept by the list, not by the row's layout, so a
// row scrolled away and back shows the same state.
class GroupInviteItemRenderer : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(GroupInviteItemLogic)
    QML_UNCREATABLE("The invitation list makes its rows")
    Q_PROPERTY(QString nome READ nome CONSTANT)
    Q_PROPERTY(bool accepted READ accepted NOTIFY drawn)
    Q_PROPERTY(bool blocked READ blocked NOTIFY drawn)
    Q_PROPERTY(bool busy READ busy NOTIFY drawn)
    // The row's controls whose call runs, as a list of texts (`pending.includes("blocked")`).
    Q_PROPERTY(QVariant pending READ qmlPending NOTIFY drawn)

public:
    // The row's four buttons; each one's call runs under its name and the row's.
    static inline const QString acceptControl = QStringLiteral("inviteNAccepted");
    static inline const QString withdrawControl = QStringLiteral("inviteAccepted");
    static inline const QString blockControl = QStringLiteral("blocked");
    static inline const QString unblockControl = QStringLiteral("deblocked");

    // `serial` tells this row's calls from those of the others.
    GroupInviteItemRenderer(std::shared_ptr<InviteRecord> request, int serial);

    const InviteRecord &request() const { return *m_request; }
    QString nome() const { return m_nome; }
    bool accepted() const { return m_accepted; }
    bool blocked() const { return m_blocked; }
    bool busy() const { return !m_pending.isEmpty(); }
    QStringList pending() const { return m_pending; }

    // Whether the button is the one of its pair that the row offers now.
    bool offers(const QString &control) const;
    // The successful call of `control` offers the other button of its pair.
    void done(const QString &control);
    // The key of this row's call of `control`.
    QString callKey(const QString &control) const;
    // Follows the keys of the screen's running calls.
    void setRunning(const QStringList &keys);

signals:
    void drawn();

private:
    QVariant qmlPending() const { return m_pending; }

    std::shared_ptr<InviteRecord> m_request;
    QString m_suffix;
    QString m_nome;
    bool m_accepted;
    bool m_blocked;
    QStringList m_pending;
};
