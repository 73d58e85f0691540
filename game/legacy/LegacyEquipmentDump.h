// The equipment table written to the trace output, row by row.
#pragma once

void dumpEquipmentTable();
