#include <gtest/gtest.h>

#include <QPainter>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QStandardItemModel>

#include "model/Elevation.h"
#include "platform/chart/AreaChart.h"
#include "utility/ConstVar.h"

namespace {

constexpr int ElevationRole = Qt::UserRole + 1;

// The observable list of samples, as the elevation panel's list offers it.
class Samples : public QStandardItemModel
{
public:
    Samples() { setItemRoleNames({{ElevationRole, "elevation"}}); }
    void append(const QVariant &value)
    {
        auto *item = new QStandardItem;
        item->setData(value, ElevationRole);
        appendRow(item);
    }
};

QImage render(AreaChart &chart)
{
    QImage image(chart.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    chart.paint(&painter);
    return image;
}

} // namespace

TEST(AreaChartTest, RedrawsWhenItsListChanges)
{
    Samples samples;
    samples.append(-20);
    samples.append(-40);
    AreaChart chart;
    chart.setSize(QSizeF(250, 200));
    chart.setValueRole("elevation");
    chart.setModel(QVariant::fromValue(&samples));
    EXPECT_EQ(chart.values(), (QList<double>{-20, -40}));
    // The value axis holds zero and the deepest sample, in round steps.
    EXPECT_EQ(chart.axisMinimum(), -40);
    EXPECT_EQ(chart.axisMaximum(), 0);
    EXPECT_EQ(chart.valueLabels(), (QStringList{"-40", "-30", "-20", "-10", "0"}));

    QSignalSpy changed(&chart, &AreaChart::valuesChanged);
    samples.append(120.5);
    samples.append("no number");
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(chart.values(), (QList<double>{-20, -40, 120.5}));
    EXPECT_EQ(chart.axisMaximum(), 150);
    samples.removeRow(0);
    EXPECT_EQ(chart.count(), 2);

    // The area lies between the line and zero: filled under the peak, clear above it.
    const QRectF plot = chart.plotArea();
    const double zeroY
        = plot.bottom() - (0 - chart.axisMinimum()) / (chart.axisMaximum() - chart.axisMinimum()) * plot.height();
    const QImage image = render(chart);
    const QColor under = image.pixel(int(plot.right() - 3), int(zeroY - 10));
    const QColor above = image.pixel(int(plot.right() - 3), int(plot.top() + 2));
    EXPECT_LT(under.red(), 200) << "the fill";
    EXPECT_EQ(above, QColor(Qt::white));
}

// The shared samples are a list property with a change signal; a binding
// hands every new list to the chart.
TEST(AreaChartTest, RedrawsFromABoundListOfSamples)
{
    ConstVar &shared = ConstVar::getInstance();
    auto sample = [](double v) {
        Elevation e;
        e.elevation = v;
        return e;
    };
    shared.setDataElevation({sample(3), sample(5)});
    QQmlEngine engine;
    engine.rootContext()->setContextProperty("constVar", &shared);
    QQmlComponent component(&engine);
    component.setData("import Corvale.Chart 1.0\n"
                      "AreaChart { width: 250; height: 200; model: constVar.dataElevation; valueRole: 'elevation' }",
                      QUrl());
    std::unique_ptr<QObject> root(component.create());
    ASSERT_TRUE(root) << component.errorString().toStdString();
    auto *chart = qobject_cast<AreaChart *>(root.get());
    EXPECT_EQ(chart->values(), (QList<double>{3, 5}));
    QSignalSpy changed(chart, &AreaChart::valuesChanged);
    shared.setDataElevation({sample(3), sample(5), sample(-8), Elevation()});
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(chart->values(), (QList<double>{3, 5, -8})); // an unset sample is left out
    EXPECT_EQ(chart->axisMinimum(), -10);

    // Plain numbers serve as well.
    chart->setValueRole(QString());
    chart->setModel(QVariantList{1, 2.5, "x"});
    EXPECT_EQ(chart->values(), (QList<double>{1, 2.5}));
}
