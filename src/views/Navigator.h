#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

// What the screen furniture and screens need of the screen stack: push a new
// instance of a named screen with its data object. Kept this narrow so tests
// can record pushes without building screens.
class Navigator : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    static constexpr const char DefaultTransition[] = "default";
    static constexpr const char SlideRight[] = "slideRight";

    Q_INVOKABLE virtual void push(const QString &screen, const QVariant &data = QVariant(),
                                  const QString &transition = QString::fromLatin1(DefaultTransition)) = 0;
};
