// Draws the launch picture, resources/images/splash.jpg.
// Build and run: g++ -std=c++20 -fPIC tools/make-splash.cpp $(pkg-config --cflags --libs Qt6Gui) -o /tmp/make-splash
//                QT_QPA_PLATFORM=offscreen /tmp/make-splash resources/images/splash.jpg
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc < 2)
        return 2;
    QImage image(720, 1280, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, image.height());
    sky.setColorAt(0, QColor("#0a2e4a"));
    sky.setColorAt(1, QColor("#1b6d8f"));
    p.fillRect(image.rect(), sky);
    // A compass rose: four long and four short points.
    p.translate(360, 560);
    for (int i = 0; i < 8; ++i) {
        const double len = i % 2 ? 90 : 180;
        QPainterPath point;
        point.moveTo(0, -len);
        point.lineTo(22, 0);
        point.lineTo(-22, 0);
        point.closeSubpath();
        p.fillPath(point, i % 2 ? QColor(255, 255, 255, 150) : QColor(255, 255, 255, 230));
        p.rotate(45);
    }
    p.resetTransform();
    QFont font(QStringLiteral("Sans"), 44, QFont::Bold);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 840, 720, 100), Qt::AlignCenter, QStringLiteral("Tidewise Corvale"));
    p.end();
    return image.save(QString::fromLocal8Bit(argv[1]), "JPG", 85) ? 0 : 1;
}
