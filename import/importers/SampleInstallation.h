#pragma once

namespace ImportMgmt {

// What an installer of the finance program and of the donation program
// would have written into the registry, done at the program's first start
// for the stand-ins the sample installation brings: when the finance
// program's tax-partner library stands beside the program (a build of this
// tree puts it there) and no finance program is registered, its keys name
// that library and the sample statements of the installation's samples
// folder; when no release of the donation program is registered, the
// installation's sample data folder becomes this year's. Once written, the
// program leaves the entries alone, also when the user removes them.
void registerSampleInstallation();

} // namespace ImportMgmt
