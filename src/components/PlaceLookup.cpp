/*
 * Asks a web service for the place at the shared own position and emits its city and state. The
 * reply is parsed by loadLocalitaGoogle, and found follows only when both the request and the
 * parsing succeed. Every failure ends silently, so a caller must not wait for an answer.
 */
#include "components/PlaceLookup.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>
#include <cmath>
#include <pugixml.hpp>

#include "platform/device/NetworkClient.h"
#include "utility/BuildConfig.h"
#include "utility/ConstVar.h"
#include "utility/NumberText.h"
#include "views/AppServices.h"

PlaceLookup::PlaceLookup(QObject *parent)
    : QObject(parent)
{
}

void PlaceLookup::getLocalita()
{
    const ConstVar &state = ConstVar::getInstance();
    const double lat = state.myLatitudine();
    // Without a latitude no request is sent.
    if (std::isnan(lat))
        return;
    const QUrl address(BuildConfig::value(QStringLiteral("SECOND_SITE"))
                       + QStringLiteral("/manifesto/ReverseGPS.php?&lat=") + NumberText::toText(lat)
                       + QStringLiteral("&lon=") + NumberText::toText(state.myLongitudine()));
    NetworkClient::Limits limits;
    limits.timeoutMs = timeoutMs;
    limits.maxReplyBytes = maxReplyBytes;
    QNetworkReply *reply = AppServices::instance().network().get(QNetworkRequest(address), this, limits);
    // Having this as context drops the connection when the lookup is destroyed, so the handler
    // never touches a dead object.
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        if (reply->error() != QNetworkReply::NoError)
            return;
        if (const auto place = loadLocalitaGoogle(reply->readAll()))
            emit found(place->city, place->state);
    });
}

std::optional<PlaceLookup::Place> PlaceLookup::loadLocalitaGoogle(const QByteArray &reply)
{
    pugi::xml_document document;
    if (!document.load_buffer(reply.constData(), static_cast<size_t>(reply.size())))
        return std::nullopt;
    const pugi::xml_node maps = document.child("root").child("maps");
    if (!maps)
        return std::nullopt;
    // A missing citta or stato becomes an empty text; only a missing maps element counts as no
    // place.
    return Place{QString::fromUtf8(maps.child("citta").text().get()),
                 QString::fromUtf8(maps.child("stato").text().get())};
}
