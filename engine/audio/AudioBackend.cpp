/*
 * Issues voice ids and backend serials from two process-wide atomic counters that start at 1,
 * leaving 0 free to mean none.
 */
#include "engine/audio/AudioBackend.h"

#include <atomic>

namespace engine {

VoiceId AudioBackend::NextVoiceId() {
  static std::atomic<VoiceId> next{1};
  return next++;
}

uint64_t AudioBackend::NextSerial() {
  static std::atomic<uint64_t> next{1};
  return next++;
}

}  // namespace engine
