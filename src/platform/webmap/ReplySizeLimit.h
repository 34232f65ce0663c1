#pragma once

#include <QtGlobal>

class QNetworkReply;

// The map's network answers are held in memory whole before they are read;
// one beyond its bound is aborted as it arrives instead of taking memory
// without end.
namespace ReplySizeLimit {

void apply(QNetworkReply *reply, qint64 maxBytes);
// True when the reply went beyond its bound; an answer that arrived whole
// at once may finish normally all the same, so readers ask this first.
bool exceeded(const QNetworkReply *reply);

} // namespace ReplySizeLimit
