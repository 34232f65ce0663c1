/*
 * Turns an item model or a list value into numeric samples, fits a value axis around them and
 * paints a line with its area. Both kinds of source end in reload(), which rebuilds the samples
 * and the axis fields from scratch, then asks for a repaint. The labels, the plot area and the
 * painting are derived from that stored state on each call, so style changes need only a repaint.
 */
#include "platform/chart/AreaChart.h"

#include <QFontMetricsF>
#include <QMetaProperty>
#include <QPainter>
#include <QPainterPath>
#include <QSequentialIterable>
#include <algorithm>
#include <cmath>

#include "utility/NumberText.h"

namespace {
// 1, 2 or 5 times a power of ten, at least the given step.
double niceStep(double raw)
{
    // The step must be above zero for the logarithm. A raw step of 7.5 gives a power of 1; 1, 2
    // and 5 are too small, so the result is 10.
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * power >= raw)
            return m * power;
    return 10 * power;
}
}

AreaChart::AreaChart(QQuickItem *parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void AreaChart::setModel(const QVariant &source)
{
    // Without this the former model would go on triggering reloads, and setting the same model
    // twice would double its connections.
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_source = source;
    // Null for a list value or an object that is no item model; reload() then tries the source as
    // a list.
    auto *model = qobject_cast<QAbstractItemModel *>(source.value<QObject *>());
    m_model = model;
    if (model) {
        connect(model, &QAbstractItemModel::rowsInserted, this, &AreaChart::reload);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &AreaChart::reload);
        connect(model, &QAbstractItemModel::rowsMoved, this, &AreaChart::reload);
        connect(model, &QAbstractItemModel::dataChanged, this, &AreaChart::reload);
        connect(model, &QAbstractItemModel::modelReset, this, &AreaChart::reload);
        connect(model, &QAbstractItemModel::layoutChanged, this, &AreaChart::reload);
        // The QPointer is already null when this signal arrives, so the reload finds neither model
        // nor list and the chart empties.
        connect(model, &QObject::destroyed, this, &AreaChart::reload);
    }
    emit modelChanged();
    reload();
}

void AreaChart::setValueRole(const QString &role)
{
    if (m_valueRole == role)
        return;
    m_valueRole = role;
    emit valueRoleChanged();
    reload();
}

void AreaChart::setStyle(QColor &member, const QColor &value)
{
    if (member == value)
        return;
    member = value;
    emit styleChanged();
    update();
}

void AreaChart::setStrokeColor(const QColor &color)
{
    setStyle(m_stroke, color);
}
void AreaChart::setFillColor(const QColor &color)
{
    setStyle(m_fill, color);
}
void AreaChart::setAxisColor(const QColor &color)
{
    setStyle(m_axis, color);
}
void AreaChart::setLabelColor(const QColor &color)
{
    setStyle(m_label, color);
}

void AreaChart::setLabelSize(int size)
{
    if (m_labelSize == size)
        return;
    m_labelSize = size;
    emit styleChanged();
    update();
}

double AreaChart::valueOf(const QVariant &entry, bool *ok) const
{
    *ok = false;
    QVariant value = entry;
    if (!m_valueRole.isEmpty()) {
        const QByteArray field = m_valueRole.toUtf8();
        // Pointers to QObjects have a meta-object too, but their variant holds a pointer, not the
        // object that readOnGadget() expects, so they take the next branch.
        if (const QMetaObject *gadget = entry.metaType().metaObject();
            gadget && !(entry.metaType().flags() & QMetaType::PointerToQObject)) {
            const int index = gadget->indexOfProperty(field.constData());
            value = index >= 0 ? gadget->property(index).readOnGadget(entry.constData()) : QVariant();
        } else if (QObject *object = entry.value<QObject *>()) {
            value = object->property(field.constData());
        } else {
            // A missing key yields an invalid variant, which is rejected below.
            value = entry.toMap().value(m_valueRole);
        }
    }
    // Only real numbers count: a text such as "12" is no sample.
    if (!value.metaType().isValid() || value.typeId() == QMetaType::QString)
        return 0;
    return value.toDouble(ok);
}

void AreaChart::readModel()
{
    int role = Qt::DisplayRole;
    // Looks the role number up by its name; an unknown name gives -1 and so no samples.
    if (!m_valueRole.isEmpty())
        role = m_model->roleNames().key(m_valueRole.toUtf8(), -1);
    if (role < 0)
        return;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        bool ok = false;
        const double v = m_model->data(m_model->index(row, 0), role).toDouble(&ok);
        // One NaN or infinity would spoil the axis range worked out in reload().
        if (ok && std::isfinite(v))
            m_values.append(v);
    }
}

void AreaChart::readList()
{
    if (!m_source.canConvert<QVariantList>())
        return;
    for (const QVariant &entry : m_source.value<QSequentialIterable>()) {
        bool ok = false;
        const double v = valueOf(entry, &ok);
        if (ok && std::isfinite(v))
            m_values.append(v);
    }
}

void AreaChart::reload()
{
    m_values.clear();
    // A sample that is no number is left out rather than drawn at zero.
    if (m_model)
        readModel();
    else if (m_source.isValid())
        readList();
    // Starting both ends at zero keeps zero on the axis: samples 20 and 30 give the range 0 to 30,
    // a step of 10 and four labels.
    double lo = 0;
    double hi = 0;
    for (double v : std::as_const(m_values)) {
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // With no samples, or only zeros, the range becomes 0 to 1 and the step 0.5; a zero range
    // would break the logarithm in niceStep().
    if (hi - lo <= 0)
        hi = lo + 1;
    m_axisStep = niceStep((hi - lo) / ValueSteps);
    // Both ends move outward to whole steps, so zero falls on a grid line: -3 to 5 has a step of 2
    // and becomes -4 to 6.
    m_axisMin = std::floor(lo / m_axisStep) * m_axisStep;
    m_axisMax = std::ceil(hi / m_axisStep) * m_axisStep;
    emit valuesChanged();
    update();
}

QStringList AreaChart::valueLabels() const
{
    QStringList labels;
    // Rounded because the division may land just under a whole number, and cutting it off would
    // lose the top label.
    const int steps = int(std::lround((m_axisMax - m_axisMin) / m_axisStep));
    // Rounding to six decimals removes floating-point noise from the multiplied steps.
    for (int i = 0; i <= steps; ++i)
        labels.append(NumberText::toText(NumberText::roundHalfUp((m_axisMin + i * m_axisStep) * 1e6) / 1e6));
    return labels;
}

QRectF AreaChart::plotArea() const
{
    QFont font;
    font.setPixelSize(m_labelSize);
    const QFontMetricsF metrics(font);
    double labelWidth = 0;
    for (const QString &label : valueLabels())
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(label));
    const double gap = 4;
    // Half a text height on top keeps the highest label whole. With labels 20 wide and 14 high, a
    // 200 by 100 item gets a plot at 28, 7 sized 168 by 71, leaving 22 below for sample numbers.
    return QRectF(labelWidth + 2 * gap, metrics.height() / 2, width() - labelWidth - 3 * gap,
                  height() - 1.5 * metrics.height() - 2 * gap);
}

void AreaChart::paint(QPainter *painter)
{
    const QRectF plot = plotArea();
    if (plot.width() <= 0 || plot.height() <= 0)
        return;
    QFont font;
    font.setPixelSize(m_labelSize);
    painter->setFont(font);
    const double range = m_axisMax - m_axisMin;
    auto yOf = [&](double v) { return plot.bottom() - (v - m_axisMin) / range * plot.height(); };
    const qsizetype n = m_values.size();
    // A single sample sits in the middle, which also avoids dividing by zero.
    auto xOf = [&](qsizetype i) { return n > 1 ? plot.left() + plot.width() * i / (n - 1) : plot.center().x(); };

    // Value axis with its labels and grid lines.
    const QStringList labels = valueLabels();
    for (qsizetype i = 0; i < labels.size(); ++i) {
        const double y = yOf(m_axisMin + i * m_axisStep);
        painter->setPen(QPen(m_axis, 0.5, Qt::DotLine));
        painter->drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter->setPen(m_label);
        painter->drawText(QRectF(0, y - m_labelSize, plot.left() - 4, 2 * m_labelSize),
                          Qt::AlignRight | Qt::AlignVCenter, labels[i]);
    }
    painter->setPen(QPen(m_axis, 1));
    painter->drawLine(plot.bottomLeft(), plot.topLeft());
    painter->drawLine(QPointF(plot.left(), plot.bottom()), plot.bottomRight());
    // Sample axis: the samples' numbers, oldest first.
    painter->setPen(m_label);
    for (qsizetype i = 0; i < n; ++i)
        painter->drawText(QRectF(xOf(i) - 15, plot.bottom() + 2, 30, m_labelSize + 4), Qt::AlignHCenter | Qt::AlignTop,
                          NumberText::toText(double(i + 1)));
    // An empty chart still shows its axes and labels, but the area below needs a first and a last
    // sample.
    if (n == 0)
        return;

    painter->setRenderHint(QPainter::Antialiasing);
    const double zero = yOf(0);
    QPainterPath line;
    for (qsizetype i = 0; i < n; ++i) {
        const QPointF p(xOf(i), yOf(m_values[i]));
        i == 0 ? line.moveTo(p) : line.lineTo(p);
    }
    QPainterPath area = line;
    // The area closes along the zero level, not the plot's bottom, so negative samples fill upward
    // to zero.
    area.lineTo(xOf(n - 1), zero);
    area.lineTo(xOf(0), zero);
    area.closeSubpath();
    painter->fillPath(area, m_fill);
    painter->setPen(QPen(m_stroke, 2));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(line);
    // A path of one point has no segment to stroke, so a small circle marks it.
    if (n == 1)
        painter->drawEllipse(QPointF(xOf(0), yOf(m_values[0])), 2, 2);
}
