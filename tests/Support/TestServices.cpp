#include "Support/TestServices.h"

ScopedTestServices::ScopedTestServices()
    : _services(Platform::Services::makeForTest(_dir.path())),
      _previous(Platform::Services::install(_services)) {}

ScopedTestServices::~ScopedTestServices() { Platform::Services::install(_previous); }
