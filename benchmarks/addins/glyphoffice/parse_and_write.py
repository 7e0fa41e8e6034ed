"""The reference of the page commands run as programs: the page read,
parsed with the standard library's html.parser and written back."""
import sys
from html.parser import HTMLParser

path = sys.argv[1]
with open(path, "rb") as page:
    data = page.read()
parser = HTMLParser()
parser.feed(data.decode("utf-8"))
parser.close()
with open(path, "wb") as page:
    page.write(data)
