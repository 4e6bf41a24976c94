/*
 * Turns compiled-in XML text into a pugixml document, or throws a DocumentError. Parse finds the
 * embedded bytes by path and hands them to ParseText, which can also be given text directly.
 */
#include "frame/EmbeddedDocument.h"

#include "platform/base/Embedded.h"

namespace torvane {

std::string EmbeddedDocument::PathOf(std::string_view documentName) {
  return "data/" + std::string(documentName) + ".xml";
}

void EmbeddedDocument::Parse(std::string_view documentName, pugi::xml_document& doc) {
  auto bytes = plat::Embedded::Find(PathOf(documentName));
  if (!bytes) throw DocumentError("document " + std::string(documentName) + " is not in the build");
  ParseText(documentName, *bytes, doc);
}

void EmbeddedDocument::ParseText(std::string_view documentName, std::string_view text,
                                 pugi::xml_document& doc) {
  pugi::xml_parse_result r = doc.load_buffer(text.data(), text.size(), pugi::parse_default);
  if (r) return;
  const auto offset = static_cast<size_t>(r.offset);
  size_t line = 1, col = 1;
  for (size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      col = 1;
    } else {
      ++col;
    }
  }
  throw DocumentError("document " + std::string(documentName) + " does not parse: " + r.description() +
                      " at line " + std::to_string(line) + ", column " + std::to_string(col) + " (offset " +
                      std::to_string(offset) + ")");
}

}  // namespace torvane
