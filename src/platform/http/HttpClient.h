#pragma once
#include "platform/http/TransferenciaCurl.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

class QIODevice;

// One HTTP request. Every wait is bounded: connecting and each pause between two reads by readTimeoutMs, the whole
// exchange by totalTimeoutMs, and the answer's size by maxResponseBytes.
struct HttpRequest
{
    QByteArray method = "GET";
    QString url;
    // Basic authentication when user is not empty; sent with the first request, so a challenge gets the same.
    QString user, password;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;   // sent as it is for methods other than GET
    // Sent instead of `body` when set: the file's bytes, read as they are sent (a large upload never sits in memory).
    QString bodyFile;
    // When set, the answer's body is written there as it comes instead of being kept in HttpResponse::body (still
    // bounded by maxResponseBytes).
    QIODevice* responseTo = nullptr;
    int readTimeoutMs = 5000;
    int totalTimeoutMs = 60000;
    qint64 maxResponseBytes = 16 * 1024 * 1024;
};

struct HttpResponse
{
    int status = 0;
    QByteArray body;
};

// The exchange could not be completed (see ErroRede).
using HttpError = ErroRede;

// Sends the request and returns the server's answer whatever its status; throws HttpError when there is none, or
// when `bodyFile` cannot be read or `responseTo` written.
HttpResponse httpRequest(const HttpRequest& request);
