#pragma once
// The window side of sound, music and movies, installed by the application while it lives: the media classes'
// window services and the receiver of end notices (zWindowMediaServices), the video windows of movies
// (zWindowVideoHost), and the two port queries movies ask (the window of a port, the colours of the current
// port's palette). On the way out each hook goes back to what it was before, unless someone replaced it since.
#include "framework/ui/MediaVideoWindows.h"
#include "framework/ui/MediaWindowServices.h"

class zWindowMedia {
public:
    zWindowMedia();
    ~zWindowMedia();
    zWindowMedia(const zWindowMedia&) = delete;
    zWindowMedia& operator=(const zWindowMedia&) = delete;

    zWindowMediaServices& Services() { return mServices; }
    zWindowVideoHost& VideoHost() { return mVideo; }

private:
    zWindowMediaServices mServices;
    zWindowVideoHost mVideo;
    MediaWindowServices* mPreviousServices = nullptr;
    MediaNoticeSink* mPreviousSink = nullptr;
    MediaVideoHost* mPreviousHost = nullptr;
};
