/*
 * Ties a context to its application before Init runs, so Init can already call GetApplication.
 */
#include "app/ModuleContext.h"

namespace Corvane::Common {

void ModuleContext::Inject(CommonApplication& application)
{
    _commonApplication = &application;
    Init();
}

} // namespace Corvane::Common
