/*
 * Declares the image calls of the remote service "ImageSync", whose answers arrive through the
 * returned tokens after a proxy has been constructed.
 */
#pragma once

#include <memory>

#include "platform/remoting/RemoteServiceWrapper.h"

// Suffices for the return types below; callers that look inside a token include its header
// themselves.
class AsyncToken;

// The generated proxy of the remote service "ImageSync": one method per server
// operation, arguments sent by position exactly as the caller hands them.
class _Super_ImageSync : public RemoteServiceWrapper
{
    Q_OBJECT
public:
    static inline const QString kServiceName = QStringLiteral("ImageSync");

    explicit _Super_ImageSync(QObject *parent = nullptr);

    void preInitializeService() override;

    std::shared_ptr<AsyncToken> save(const AmfValue &email, const AmfValue &password, const AmfValue &thumbnail,
                                     const AmfValue &picture, const AmfValue &state, const AmfValue &city,
                                     const AmfValue &nickname, const AmfValue &description, const AmfValue &height,
                                     const AmfValue &width);
    std::shared_ptr<AsyncToken> loadALL();
    std::shared_ptr<AsyncToken> loadSearchImage(const AmfValue &searchText);
    // Puts the id first, whereas deleteFileSync puts it last; a mix-up compiles, as the types are
    // the same.
    std::shared_ptr<AsyncToken> loadImage(const AmfValue &idImage, const AmfValue &email, const AmfValue &password);
    std::shared_ptr<AsyncToken> deleteFileSync(const AmfValue &email, const AmfValue &password,
                                               const AmfValue &idImage);
};
