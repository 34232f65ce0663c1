#pragma once

#include <QAbstractItemModel>
#include <QColor>
#include <QList>
#include <QPointer>
#include <QQuickPaintedItem>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

// A line chart with one area series whose data is an observable list: an
// item model, whose changes it follows by itself, or a list value (numbers,
// or records holding the value role) bound to a property with a change
// signal, so that each change assigns the new list. The value axis always
// holds zero, and the area reaches from the line to zero.
class AreaChart : public QQuickPaintedItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(QString valueRole READ valueRole WRITE setValueRole NOTIFY valueRoleChanged)
    Q_PROPERTY(QColor strokeColor READ strokeColor WRITE setStrokeColor NOTIFY styleChanged)
    Q_PROPERTY(QColor fillColor READ fillColor WRITE setFillColor NOTIFY styleChanged)
    Q_PROPERTY(QColor axisColor READ axisColor WRITE setAxisColor NOTIFY styleChanged)
    Q_PROPERTY(QColor labelColor READ labelColor WRITE setLabelColor NOTIFY styleChanged)
    Q_PROPERTY(int labelSize READ labelSize WRITE setLabelSize NOTIFY styleChanged)
    Q_PROPERTY(int count READ count NOTIFY valuesChanged)
    Q_PROPERTY(double axisMinimum READ axisMinimum NOTIFY valuesChanged)
    Q_PROPERTY(double axisMaximum READ axisMaximum NOTIFY valuesChanged)
public:
    // About this many steps between the value labels.
    static constexpr int ValueSteps = 4;

    explicit AreaChart(QQuickItem *parent = nullptr);

    QVariant model() const { return m_source; }
    void setModel(const QVariant &model);
    // The role (or record field) holding each sample's number; empty for the
    // display role, or for a list of plain numbers.
    QString valueRole() const { return m_valueRole; }
    void setValueRole(const QString &role);
    QColor strokeColor() const { return m_stroke; }
    void setStrokeColor(const QColor &color);
    QColor fillColor() const { return m_fill; }
    void setFillColor(const QColor &color);
    QColor axisColor() const { return m_axis; }
    void setAxisColor(const QColor &color);
    QColor labelColor() const { return m_label; }
    void setLabelColor(const QColor &color);
    int labelSize() const { return m_labelSize; }
    void setLabelSize(int size);

    int count() const { return int(m_values.size()); }
    const QList<double> &values() const { return m_values; }
    double axisMinimum() const { return m_axisMin; }
    double axisMaximum() const { return m_axisMax; }
    // Texts of the value axis, bottom to top.
    QStringList valueLabels() const;
    // Where the plot is drawn inside the item, after room for the labels.
    QRectF plotArea() const;

    void paint(QPainter *painter) override;

signals:
    void modelChanged();
    void valueRoleChanged();
    void styleChanged();
    void valuesChanged();

private:
    void reload();
    void readModel();
    void readList();
    double valueOf(const QVariant &entry, bool *ok) const;
    void setStyle(QColor &member, const QColor &value);

    QVariant m_source;
    QPointer<QAbstractItemModel> m_model;
    QString m_valueRole;
    QList<double> m_values;
    double m_axisMin = 0;
    double m_axisMax = 1;
    double m_axisStep = 0.25;
    QColor m_stroke = QColor(0x1d, 0x6f, 0xb8);
    QColor m_fill = QColor(0x1d, 0x6f, 0xb8, 110);
    QColor m_axis = QColor(0x60, 0x60, 0x60);
    QColor m_label = Qt::black;
    int m_labelSize = 11;
};
