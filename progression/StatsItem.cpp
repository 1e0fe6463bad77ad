/*
 * Copies a prepared statistics row into whichever of its labels are set.
 */
#include "progression/StatsItem.h"

#include "platform/Text.h"

void StatsItem::Setup(StatsRow& row, bool) {
    if (titleText)
        titleText->text = row.title;
    if (valueText) {
        valueText->text = row.value;
        valueText->color = row.color;
    }
}
