#include "Support/TestServices.h"

ScopedTestServices::ScopedTestServices(Platform::Services::TestCenters centers)
    : _services(Platform::Services::makeForTest(_dir.path(), centers)),
      _previous(Platform::Services::install(_services)) {}

ScopedTestServices::~ScopedTestServices() { Platform::Services::install(_previous); }
