#pragma once

#include <vector>

#include "datatier/model/DescHandles.h"

namespace DataMgmt {

// The links between the fields of the installation's forms (forms/links.txt:
// "<form>.<field>|<form>.<field>", the field that takes the value first):
// which fields a field's value comes from and which fields take it. The
// descriptors answered name their form in their line text ("W-2, line 1").
// A file that does not exist gives no links; a damaged line throws
// MavletException naming the file and the line.
std::vector<FormFieldDescHandle> getFieldSources(int formId, int fieldId);
std::vector<FormFieldDescHandle> getFieldTargets(int formId, int fieldId);

} // namespace DataMgmt
