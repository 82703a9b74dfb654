#include "datatier/base/Primitives.h"

#include <ostream>

namespace Primitives {

std::ostream& operator<<(std::ostream& out, const MVImmutableIdentifier& id) { return out << id.getImmutableID(); }

} // namespace Primitives
