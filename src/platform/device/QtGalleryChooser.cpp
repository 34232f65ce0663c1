/*
 * Lets the user pick a picture in a file dialog and answers with selected or canceled. The dialog
 * deletes itself on closing, which clears m_dialog and lets the next call open a new one.
 */
#include "platform/device/QtGalleryChooser.h"

#include <QApplication>
#include <QFileDialog>
#include <QImageReader>
#include <QStandardPaths>
#include <QStringList>

QtGalleryChooser::~QtGalleryChooser()
{
    // The dialog has no parent, so one still open must be deleted here; a null pointer is
    // harmless.
    delete m_dialog;
}

bool QtGalleryChooser::isSupported() const
{
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
}

void QtGalleryChooser::browseForImage()
{
    if (!isSupported())
        return;
    // One chooser at a time: a second tap brings the open one forward.
    if (m_dialog) {
        m_dialog->raise();
        m_dialog->activateWindow();
        return;
    }
    QStringList patterns;
    // Formats png and jpg become the filter (*.png *.jpg).
    for (const QByteArray &format : QImageReader::supportedImageFormats())
        patterns.append(QStringLiteral("*.") + QString::fromLatin1(format));
    auto *dialog
        = new QFileDialog(nullptr, QString(), QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                          QStringLiteral("(%1)").arg(patterns.join(QLatin1Char(' '))));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    connect(dialog, &QFileDialog::fileSelected, this,
            [this](const QString &path) { emit selected(std::make_shared<PictureFile>(path)); });
    connect(dialog, &QDialog::rejected, this, &GalleryChooser::canceled);
    m_dialog = dialog;
    // Returns at once; the choice arrives through the signals connected above.
    dialog->open();
}
