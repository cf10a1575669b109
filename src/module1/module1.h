// module1/module1.h: the small shared procedures: playing a wave image from
// memory, a wait that keeps the windows responsive, and reading a whole file.
#pragma once

#include "platform/wave_image.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>

namespace Module1 {
constexpr std::int16_t kSuccess = -1, kFailure = 0;

// Starts the image in the background and returns at once; a sound still playing
// gives way to it. An empty image plays nothing, not even the default sound.
void PlayWaveData(const QByteArray &image);

// Returns about the given time later, having dispatched every event that came
// meanwhile (any handler can run inside the wait). Sleeps between events rather
// than spinning, and measures on a monotonic clock. Zero or less returns at once
// and dispatches nothing.
void WaitSeconds(float seconds);

// Files over this size are not read. The one caller reads the click sound, and a wave
// file over the sound limit counts as missing.
constexpr std::size_t kWholeFileLimit = platform::kSoundFileLimit;

// Reads the whole file into contents and strips leading and trailing blanks
// (byte 32 only). Opens read-write where allowed, so a missing file in a
// writable folder is created empty, except in an installed copy
// (platform::isInstalledCopy), where nothing is created. Reads regular files only and
// never waits to open one: a folder, a FIFO or a device fails at once. A file over
// kWholeFileLimit bytes is not read. Any failure gives empty contents and kFailure.
std::int16_t ReadWholeFile(const QString &path, QByteArray &contents);
} // namespace Module1
