#include "services/LocationFindService.h"

#include "platform/remoting/AmfObject.h"

LocationFindService::LocationFindService(ServiceContext &ctx)
    : RemoteService(QStringLiteral("LocationFind"), ctx)
{
    // Without a look-up of the caller's address, the guess is the app's own default position.
    add(QStringLiteral("getLocation"), [](const CallArguments &) -> AmfValue {
        return AmfObject::dynamic({{QStringLiteral("LAT"), AmfValue::number(42.026599)},
                                   {QStringLiteral("LNG"), AmfValue::number(11.835787)}});
    });
}
