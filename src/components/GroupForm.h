#pragma once

#include <QImage>
#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "platform/remoting/AmfValue.h"

class GroupRecord;

// The group form of the creation and modification screens: name,
// description, city, state, the type with its label and password rows, and
// the group password typed twice. The password is held for the two masked
// inputs only: nothing shows it in clear.
class GroupForm : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A screen owns its form")
    Q_PROPERTY(QString nome READ nome WRITE setNome NOTIFY nomeChanged)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY descriptionChanged)
    Q_PROPERTY(QString city READ city WRITE setCity NOTIFY cityChanged)
    Q_PROPERTY(QString state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(QString password1 READ password1 WRITE setPassword1 NOTIFY password1Changed)
    Q_PROPERTY(QString password2 READ password2 WRITE setPassword2 NOTIFY password2Changed)
    Q_PROPERTY(bool passwordRed READ passwordRed NOTIFY passwordRedChanged)
    Q_PROPERTY(int typeGroupN READ typeGroupN NOTIFY typeGroupChanged)
    Q_PROPERTY(QString typeGroupL READ typeGroupL NOTIFY typeGroupChanged)
    Q_PROPERTY(bool passwordRows READ passwordRows NOTIFY typeGroupChanged)

public:
    static constexpr int Public = 1;
    static constexpr int Password = 2;
    static constexpr int Invite = 3;
    // The side of the avatar's canvas.
    static constexpr int AvatarSide = 150;
    static inline const QString defaultPicture = QStringLiteral(":/Corvale/resources/images/group.svg");

    using QObject::QObject;

    QString nome() const { return m_nome; }
    void setNome(const QString &text);
    QString description() const { return m_description; }
    void setDescription(const QString &text);
    QString city() const { return m_city; }
    void setCity(const QString &text);
    QString state() const { return m_state; }
    void setState(const QString &text);
    QString password1() const { return m_password1; }
    void setPassword1(const QString &text);
    QString password2() const { return m_password2; }
    void setPassword2(const QString &text);
    bool passwordRed() const { return m_passwordRed; }
    void setPasswordRed(bool red);
    int typeGroupN() const { return m_typeGroupN; }
    QString typeGroupL() const;
    bool passwordRows() const { return m_typeGroupN == Password; }

    // 1, 2 or 3 as the type buttons give it; any other value is public. The
    // password inputs keep their texts whatever the type.
    Q_INVOKABLE void setTypeGroup(int type);
    // The type of a stored group: its NTYPE read as a number.
    static int storedType(const GroupRecord &group);
    // Every input from a group row; a field the row lacks empties its input.
    void fill(const GroupRecord &group);

    // The first check of the filled form that fails, as a text key (the
    // password inputs turn red on the two password checks); null when the
    // form passes. Only "" counts as empty.
    const char *refusal();
    // A group without a password type sends "" as its password.
    void dropUnusedPassword();
    // The nine arguments of a group's creation, also the first nine of its
    // update: the account, the texts as typed, the avatar, the type as a number.
    QList<AmfValue> arguments(const QString &avatar) const;
    // The picture area's own picture, sent when the user picks none.
    static QImage builtInPicture();

signals:
    void nomeChanged();
    void descriptionChanged();
    void cityChanged();
    void stateChanged();
    void password1Changed();
    void password2Changed();
    void passwordRedChanged();
    void typeGroupChanged();

private:
    void assign(QString &field, const QString &text, void (GroupForm::*notify)());

    QString m_nome;
    QString m_description;
    QString m_city;
    QString m_state;
    QString m_password1;
    QString m_password2;
    bool m_passwordRed = false;
    int m_typeGroupN = Public;
};
