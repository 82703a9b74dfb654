#pragma once

// The error check's messages live with the audit.
#include "datatier/audit/AuditMessage.h"
