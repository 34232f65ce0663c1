#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "components/TurningImage.h"

// The navigation screen's north rose: the heading label and a rose that
// turns against the heading, following the shared heading text.
class BussolaNorth : public TurningImage
{
    Q_OBJECT
    QML_NAMED_ELEMENT(BussolaNorthLogic)
    Q_PROPERTY(QString myDirection READ myDirection NOTIFY myDirectionChanged)
    Q_PROPERTY(double roseScale READ roseScale CONSTANT)

public:
    static constexpr double LargeScreenScale = 1.5;

    explicit BussolaNorth(QObject *parent = nullptr);

    // The heading label's text.
    QString myDirection() const { return m_direction; }
    double roseScale() const { return m_roseScale; }

    // Turns the rose and hands the text back unchanged for the label.
    Q_INVOKABLE QString updateValueDirection(const QString &heading);
    // Turns the rose to the current heading.
    Q_INVOKABLE void generateAgoImage();

signals:
    void myDirectionChanged();

protected:
    // Scale of the pictures on a large screen, read once when the rose is made.
    static double largeScreenScale();

private:
    void follow();

    QString m_direction;
    double m_roseScale;
};
