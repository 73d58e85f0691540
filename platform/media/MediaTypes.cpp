/*
 * Holds the two process-wide hooks as plain pointers, null until installed and never deleted here;
 * each setter returns the previous one so the caller can restore it.
 */
#include "platform/media/MediaTypes.h"

namespace {
MediaNoticeSink* sNoticeSink = nullptr;
MediaVideoHost* sVideoHost = nullptr;
} // namespace

MediaNoticeSink* SetMediaNoticeSink(MediaNoticeSink* sink)
{
    MediaNoticeSink* previous = sNoticeSink;
    sNoticeSink = sink;
    return previous;
}

MediaNoticeSink* GetMediaNoticeSink()
{
    return sNoticeSink;
}

void PostMediaNotice(MediaWindow window, uint32_t message, uintptr_t first, intptr_t second)
{
    // Callers need not check for a receiver or window first.
    if (sNoticeSink && window) sNoticeSink->PostNotice(window, message, first, second);
}

MediaVideoHost* SetMediaVideoHost(MediaVideoHost* host)
{
    MediaVideoHost* previous = sVideoHost;
    sVideoHost = host;
    return previous;
}

MediaVideoHost* GetMediaVideoHost()
{
    return sVideoHost;
}
