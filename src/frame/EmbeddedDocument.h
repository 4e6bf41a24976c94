#pragma once
// Parsing of the compiled-in XML documents. A document that is missing or
// does not parse is a broken build: it raises DocumentError with a message
// naming the document and the place of the fault, which start-up reports.
#include <stdexcept>
#include <string>
#include <string_view>

#include <pugixml.hpp>

namespace torvane {

class DocumentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class EmbeddedDocument {
 public:
  // "Vars_class_vars" is embedded as "data/Vars_class_vars.xml".
  static std::string PathOf(std::string_view documentName);
  // Parses the named document into doc (white-space-only text dropped).
  static void Parse(std::string_view documentName, pugi::xml_document& doc);
  // Parses text that claims to be the named document (tests, tools).
  static void ParseText(std::string_view documentName, std::string_view text, pugi::xml_document& doc);
};

}  // namespace torvane
