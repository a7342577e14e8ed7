/*
 * Keeps reading on one lasting thread, and flags running thumbnail work as cancelled before
 * letting go of it, so other holders see the flag.
 */
#include "load_threads.h"

#include "thumbnail_making.h"

LoadThreads::LoadThreads() {
    reading.setMaxThreadCount(1);
    reading.setExpiryTimeout(-1);
}

LoadThreads::~LoadThreads() {
    cancel_thumbnails();
    reading.clear();
    reading.waitForDone();
    decoding.waitForDone();
}

void LoadThreads::cancel_thumbnails() {
    if (thumbnails) {
        thumbnails->cancelled = true;
        thumbnails.reset();
    }
    decoding.clear();
}
