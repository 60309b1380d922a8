#pragma once

class CommandArgs;

// The handlers of rvk48ctl's commands. Each gets arguments already checked against its entry in
// the command table and returns the exit code: 0 success, 1 a failure it printed, 2 a value
// that makes no sense (told through CommandArgs::usageError).

int runDump(const CommandArgs &args);
int runNew(const CommandArgs &args);
int runRead(const CommandArgs &args);
int runWrite(const CommandArgs &args);
int runCompare(const CommandArgs &args);
// compare FILE.dat OTHER.dat, without a radio.
int runCompareFiles(const CommandArgs &args);
int runPorts(const CommandArgs &args);
int runIdentify(const CommandArgs &args);
int runExportCsv(const CommandArgs &args);
int runImportCsv(const CommandArgs &args);
int runBuild(const CommandArgs &args);
int runPrint(const CommandArgs &args);
int runLog(const CommandArgs &args);
