#pragma once

#include "storage/xml_document.h"

#include <cstdint>
#include <string>

namespace listora {

class ITMAssignmentManager;
class ITMCategoryManager;
class ITMKernel;
class ITMResourceManager;
class ITMTaskManager;

// What the export's "Header" tells about the database.
struct XmlExportHeader {
    std::int32_t formatVersion = 21;
    // Only its low seven bits are written.
    std::uint8_t applicationKind = 0;
};

// The parts of the "TQXML" export, each appended to the body element.
void WriteCategoriesXml(const ITMCategoryManager& manager, XmlElement body);
void WriteTasksXml(const ITMTaskManager& manager, XmlElement body);
void WriteResourcesXml(const ITMResourceManager& manager, XmlElement body);
void WriteAssignmentsXml(const ITMAssignmentManager& manager, XmlElement body);

// Replaces the document's content with the whole database: the header, then the category, task,
// resource and assignment parts. A manager the kernel lacks gives an empty part.
void ExportDatabaseXml(const ITMKernel& kernel, XmlDocument& document, const XmlExportHeader& header = {});

// Writes the export straight into a new file beside path (XmlStreamWriter) and renames it over the old
// one; by default a symbolic link at path is replaced, not followed. Throws std::system_error when the
// file cannot be written; the old file is then left as it was.
void ExportDatabaseXmlToFile(const ITMKernel& kernel, const std::string& path, const XmlExportHeader& header = {},
                             AtomicFileOptions options = ExportFileOptions());

} // namespace listora
