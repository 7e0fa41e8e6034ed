/*
 * Adapts CodeMapping to rewritePrivateUseCodes: each code is looked up as a one-character string,
 * and the second callback argument is ignored.
 */
#include "StoryConversion.h"

#include "CodeMapping.h"
#include "PrivateUseCodes.h"

void convertStory(office::Story &story, CodeMapping &mapping, const std::function<bool(int end)> &afterEach)
{
    rewritePrivateUseCodes(
        story, [&mapping](QChar code) { return mapping.formulaFor(QString(code)); },
        [&afterEach](int end, bool) { return afterEach(end); });
}
