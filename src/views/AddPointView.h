#pragma once

#include <QString>

#include "views/Screen.h"

// The position form: a name, the current position in the user's coordinate
// notation (or typed in any notation), a note; saving stores a new waypoint
// under a name no stored waypoint has.
class AddPointView : public Screen
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The screen stack makes the screens")
    Q_PROPERTY(QString nome READ nome WRITE setNome NOTIFY nomeChanged)
    Q_PROPERTY(QString latitude READ latitude WRITE setLatitude NOTIFY latitudeChanged)
    Q_PROPERTY(QString longitude READ longitude WRITE setLongitude NOTIFY longitudeChanged)
    Q_PROPERTY(QString note READ note WRITE setNote NOTIFY noteChanged)
    Q_PROPERTY(bool nomeRed READ nomeRed NOTIFY nomeRedChanged)
    Q_PROPERTY(bool latitudeRed READ latitudeRed NOTIFY latitudeRedChanged)
    Q_PROPERTY(bool longitudeRed READ longitudeRed NOTIFY longitudeRedChanged)

public:
    using Screen::Screen;

    QString title() const override { return QStringLiteral("AddPoint"); }

    QString nome() const { return m_nome; }
    void setNome(const QString &text);
    QString latitude() const { return m_latitude; }
    // A refused position turns normal again with any change of its text.
    void setLatitude(const QString &text);
    QString longitude() const { return m_longitude; }
    void setLongitude(const QString &text);
    QString note() const { return m_note; }
    void setNote(const QString &text);
    // A taken name stays red for the rest of the form's life.
    bool nomeRed() const { return m_nomeRed; }
    bool latitudeRed() const { return m_latitudeRed; }
    bool longitudeRed() const { return m_longitudeRed; }

    // Writes the current position into both position fields.
    Q_INVOKABLE void updateBtn();
    Q_INVOKABLE void save();
    Q_INVOKABLE void back();
    // The control that Enter in the named input moves the focus to.
    Q_INVOKABLE QString nextFocus(const QString &input) const;

signals:
    void nomeChanged();
    void latitudeChanged();
    void longitudeChanged();
    void noteChanged();
    void nomeRedChanged();
    void latitudeRedChanged();
    void longitudeRedChanged();

protected:
    void shown() override;

private:
    void fill();
    // The fields' text of one coordinate in the user's notation.
    static QString inNotation(double degrees, int code);
    void mark(bool &flag, bool red, void (AddPointView::*notify)());
    // False when the text is the field's already.
    bool assign(QString &field, const QString &text, void (AddPointView::*notify)());

    QString m_nome;
    QString m_latitude;
    QString m_longitude;
    QString m_note;
    bool m_nomeRed = false;
    bool m_latitudeRed = false;
    bool m_longitudeRed = false;
};
