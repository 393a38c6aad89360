// The table of stages in play order. Each row is defined in its stage's own file and
// declared here.
#include "stages/stages.h"

#include <iterator>

const StageScript& Stage1Script();
const StageScript& Stage2Script();
const StageScript& Stage3Script();
const StageScript& Stage4Script();
const StageScript& Stage5Script();
const StageScript& EndingScript();

namespace {

const StageScript* const kStages[] = {
    &Stage1Script(),
    &Stage2Script(),
    &Stage3Script(),
    &Stage4Script(),
    &Stage5Script(),
    &EndingScript(), // the last row
};

} // namespace

const StageScript* StageRow(int number)
{
    if (number < 1 || number > EndingStage()) return nullptr;
    return kStages[number - 1];
}

int EndingStage() { return int(std::size(kStages)); }

void RunStage(int number)
{
    const StageScript* row = StageRow(number);
    if (row != nullptr) row->run(*row);
}

bool StageShowsFighter(int number)
{
    const StageScript* row = StageRow(number);
    return row == nullptr || row->showsFighter;
}
