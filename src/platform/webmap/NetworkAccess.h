#pragma once

class QNetworkAccessManager;

// The one network access manager that every map layer's requests share.
class NetworkAccess
{
public:
    static QNetworkAccessManager *manager();
};
