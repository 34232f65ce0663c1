#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The look of a toggle switch whose positions read "Yes" and "No".
class ToggleSwitchSkinYesNo : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(YesNoSkin)
    Q_PROPERTY(QString selectedLabel READ selectedLabel CONSTANT)
    Q_PROPERTY(QString unselectedLabel READ unselectedLabel CONSTANT)

public:
    using QObject::QObject;

    static QString selectedLabel() { return QStringLiteral("Yes"); }
    static QString unselectedLabel() { return QStringLiteral("No"); }
    Q_INVOKABLE static QString label(bool selected) { return selected ? selectedLabel() : unselectedLabel(); }
};
