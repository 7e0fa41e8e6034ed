// A page read, parsed with gumbo and written back, as a program of its own
// linked to nothing else: the least a page command run as a program does.
// Usage: bare_parse_and_write FILE
#include <gumbo.h>

#include <cstdio>
#include <vector>

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    std::FILE *in = std::fopen(argv[1], "rb");
    const long size = in && std::fseek(in, 0, SEEK_END) == 0 ? std::ftell(in) : -1;
    if (size < 0)
        return 1;
    std::vector<char> page(static_cast<size_t>(size));
    std::rewind(in);
    const bool read = std::fread(page.data(), 1, page.size(), in) == page.size();
    std::fclose(in);
    if (!read)
        return 1;
    GumboOutput *output = gumbo_parse_with_options(&kGumboDefaultOptions, page.data(), page.size());
    gumbo_destroy_output(&kGumboDefaultOptions, output);
    std::FILE *out = std::fopen(argv[1], "wb");
    if (!out)
        return 1;
    const bool written = std::fwrite(page.data(), 1, page.size(), out) == page.size();
    return std::fclose(out) == 0 && written ? 0 : 1;
}
