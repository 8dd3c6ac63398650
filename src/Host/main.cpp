/*
 * Hands the process arguments to the host application and returns its result.
 */
#include "Host/Lib/HostApplication.h"

int main(int argc, char** argv) { return Host::runHostApplication(argc, argv); }
