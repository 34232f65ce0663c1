#pragma once

#include <QString>
#include <memory>

#include "components/PictureBitmap.h"
#include "views/Screen.h"

// A picture alone, under its description: both come from the data object
// that the detail filled (`image`, `descriptionData`); it holds nothing of its own.
class ImageFullView : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The screen stack makes the screens")
    Q_PROPERTY(PictureBitmap *fullImage READ fullImageItem NOTIFY pictureChanged)

public:
    explicit ImageFullView(QObject *parent = nullptr);

    QString title() const override { return m_title; }
    const std::shared_ptr<PictureBitmap> &fullImage() const { return m_fullImage; }

    Q_INVOKABLE virtual void backButton();

signals:
    void pictureChanged();

protected:
    void shown() override;

private:
    PictureBitmap *fullImageItem() const { return m_fullImage.get(); }

    QString m_title;
    std::shared_ptr<PictureBitmap> m_fullImage;
};
