#pragma once

#include <QObject>
#include <QString>

#include "module/Profile.h"
#include "utility/Singleton.h"
#include "utility/XMLSaveAbstract.h"

// The user's account, kept as the document "ProfileXML.xml" inside the
// encrypted main database.
class ProfileOBJ : public QObject, public Singleton<ProfileOBJ>, public XMLSaveAbstract
{
    Q_OBJECT
    Q_PROPERTY(Profile *profile READ profileObject CONSTANT)

public:
    static inline const QString documentName = QStringLiteral("ProfileXML.xml");

    ProfileOBJ();

    const Profile &profile() const { return m_profile; }
    // Replaces the account whole; saving is the caller's step.
    void setProfile(const QString &email, const QString &password);

    void setAccount(const QString &email, const QString &password);
    void save();
    // The last stored profile element counts; without one the account stays.
    void load();

signals:
    // Once per real change of the account, after its fields notified.
    void profileChanged();

private:
    Profile *profileObject() { return &m_profile; }
    void createXML();

    Profile m_profile;
};
