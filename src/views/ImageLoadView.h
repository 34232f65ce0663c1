#pragma once

#include <QString>

#include "components/Alert.h"
#include "components/PictureBlock.h"
#include "components/PlaceLookup.h"
#include "services/ImageSync/ImageSync.h"
#include "views/RemoteCalls.h"
#include "views/Screen.h"

// The photo upload: one picture for the public gallery, with a nickname, a
// description, a city and a state that the place lookup fills at each
// activation. A sent picture no longer counts as chosen. An upload to another
// picture service (a group's) overrides the protected send, panel and back.
class ImageLoadView : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The screen stack makes the screens")
    Q_PROPERTY(QString nick READ nick WRITE setNick NOTIFY nickChanged)
    Q_PROPERTY(QString desc READ desc WRITE setDesc NOTIFY descChanged)
    Q_PROPERTY(QString city READ city WRITE setCity NOTIFY cityChanged)
    Q_PROPERTY(QString state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(PictureBlock *picture READ picture CONSTANT)
    Q_PROPERTY(Alert *alert READ alert CONSTANT)
    Q_PROPERTY(Alert *alert2 READ alert2 CONSTANT)
    Q_PROPERTY(RemoteCalls *calls READ calls CONSTANT)

public:
    static constexpr int pictureSide = 420;
    static constexpr int thumbnailSide = 35;

    explicit ImageLoadView(QObject *parent = nullptr);

    QString title() const override;

    QString nick() const { return m_nick; }
    void setNick(const QString &text);
    QString desc() const { return m_desc; }
    void setDesc(const QString &text);
    QString city() const { return m_city; }
    void setCity(const QString &text);
    QString state() const { return m_state; }
    void setState(const QString &text);

    PictureBlock *picture() { return &m_picture; }
    // The result panel and the check panel.
    Alert *alert() { return &m_alert; }
    Alert *alert2() { return &m_alert2; }
    RemoteCalls *calls() { return &m_calls; }

    Q_INVOKABLE virtual void back();
    Q_INVOKABLE void btnLoad_clickHandler();
    void getLocalitaAnnuncio();

protected:
    void shown() override;

    // The picture service's save, the canvases already encoded.
    virtual std::shared_ptr<AsyncToken> sendPicture(const QString &email, const QString &password,
                                                    const QString &thumbnail, const QString &picture, int height,
                                                    int width);
    // The panel that shows the upload's answer.
    virtual Alert &answerPanel() { return m_alert; }

private:
    // The key of the first check that fails, or none.
    const char *ValidateImage() const;
    void saveResult_resultHandler(const AmfValue &answer);
    void loadLocalitaGoogle(const QString &city, const QString &state);
    bool assign(QString &field, const QString &text, void (ImageLoadView::*notify)());

    QString m_nick;
    QString m_desc;
    QString m_city;
    QString m_state;
    Alert m_alert;
    Alert m_alert2;
    PictureBlock m_picture{this};
    PlaceLookup m_lookup{this};
    RemoteCalls m_calls{this};
    ImageSync *m_imageSync = nullptr; // made on first use, so an upload to another service has none

signals:
    void nickChanged();
    void descChanged();
    void cityChanged();
    void stateChanged();
};
