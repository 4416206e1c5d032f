/*
 * Logs the ways a feed stops short: a warning when bytes are still awaited, an error when a
 * declared length breaks the stream.
 */
#include "net/FrameReassembler.h"

#include <string>

#include "engine/log/Log.h"

void FrameReassembler::LogHalfPack() { engine::Log::Warning("Note! This buff maybe have half pack"); }

void FrameReassembler::LogBadLength(std::int16_t id, std::int32_t length) {
  engine::Log::Error("Frame of message " + std::to_string(id) + " declares a body of " + std::to_string(length) +
                     " bytes; the stream is broken");
}
