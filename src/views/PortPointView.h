#pragma once

#include <QString>

#include "components/Alert.h"
#include "services/records/PortRecord.h"
#include "views/Screen.h"

// One harbour: its name, its position in the user's coordinate notation and
// its note, all editable; navigates to the harbour's own position or saves
// the texts as a new waypoint.
class PortPointView : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The screen stack makes the screens")
    Q_PROPERTY(QString nome READ nome WRITE setNome NOTIFY textsChanged)
    Q_PROPERTY(QString latitude READ latitude WRITE setLatitude NOTIFY textsChanged)
    Q_PROPERTY(QString longitude READ longitude WRITE setLongitude NOTIFY textsChanged)
    Q_PROPERTY(QString note READ note WRITE setNote NOTIFY textsChanged)
    Q_PROPERTY(bool nomeRed READ nomeRed NOTIFY marksChanged)
    Q_PROPERTY(bool latitudeRed READ latitudeRed NOTIFY marksChanged)
    Q_PROPERTY(bool longitudeRed READ longitudeRed NOTIFY marksChanged)
    Q_PROPERTY(bool hasHarbour READ hasHarbour CONSTANT)
    Q_PROPERTY(Alert *alert READ alert CONSTANT)

public:
    explicit PortPointView(QObject *parent = nullptr);

    // Fetched when the screen is made, so a change of language shows on the next one.
    QString title() const override { return m_title; }

    QString nome() const { return m_nome; }
    void setNome(const QString &text);
    QString latitude() const { return m_latitude; }
    void setLatitude(const QString &text);
    QString longitude() const { return m_longitude; }
    void setLongitude(const QString &text);
    QString note() const { return m_note; }
    void setNote(const QString &text);
    bool nomeRed() const { return m_nomeRed; }
    bool latitudeRed() const { return m_latitudeRed; }
    bool longitudeRed() const { return m_longitudeRed; }
    bool hasHarbour() const { return dataAs<PortRecord>() != nullptr; }
    Alert *alert() { return &m_alert; }

    // The inputs from the record, the position in the user's notation.
    void fill();
    Q_INVOKABLE void navigate();
    Q_INVOKABLE void saveWaypoint();
    Q_INVOKABLE void backButton();

signals:
    void textsChanged();
    void marksChanged();

protected:
    void shown() override { fill(); }

private:
    void setText(QString &field, const QString &text);
    void setMarks(bool nome, bool latitude, bool longitude);

    QString m_title;
    QString m_nome;
    QString m_latitude;
    QString m_longitude;
    QString m_note;
    bool m_nomeRed = false;
    bool m_latitudeRed = false;
    bool m_longitudeRed = false;
    Alert m_alert;
};
