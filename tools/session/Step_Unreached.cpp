// The names of `set` for the pages no button reaches: FinalCheckpointZ and
// playerFinalZ, the failure page's plan length and the player's final
// distance (segments).
#include <string>

#include "career/GameVars.h"
#include "session/Session.h"

namespace session {
namespace {

std::string CheckSegments(const std::string& name, const std::string& v) {
  return CheckInt(name, v, 0, 1000000);
}

const SettingRegistration finalCheckpointZ({"FinalCheckpointZ", "the failure page's plan length (segments)",
                                            [](const std::string& v) {
                                              return CheckSegments("FinalCheckpointZ", v);
                                            },
                                            [](const std::string& v) {
                                              torvane::GameVars::FinalCheckpointZ = double(*ToInt(v));
                                              return std::string();
                                            }});
const SettingRegistration playerFinalZ({"playerFinalZ", "the player's final distance (segments)",
                                        [](const std::string& v) { return CheckSegments("playerFinalZ", v); },
                                        [](const std::string& v) {
                                          torvane::GameVars::playerFinalZ = double(*ToInt(v));
                                          return std::string();
                                        }});

}  // namespace
}  // namespace session
