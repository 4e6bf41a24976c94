#pragma once
// Holder of per-definition editor drawing methods, called by the name a
// definition gives in `editorrender`. This game defines none.
namespace torvane {

class Editor_GameRenderer {};

}  // namespace torvane
