/*
 * Passes text to and from SDL's clipboard, which needs the video system running.
 */
#include "platform/services/Clipboard.h"

#include <SDL.h>

#include "platform/base/DebugLog.h"

namespace plat {

bool Clipboard::SetText(std::string_view text) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) {
    DebugLog::Write("clipboard: no video system, text not copied");
    return false;
  }
  // The copy supplies the terminating null that a string_view may lack.
  if (SDL_SetClipboardText(std::string(text).c_str()) != 0) {
    DebugLog::Write(std::string("clipboard: ") + SDL_GetError());
    return false;
  }
  return true;
}

std::string Clipboard::GetText() {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return {};
  char* t = SDL_GetClipboardText();
  std::string out = t ? t : "";
  // SDL allocates the returned text, so SDL_free must release it.
  SDL_free(t);
  return out;
}

}  // namespace plat
