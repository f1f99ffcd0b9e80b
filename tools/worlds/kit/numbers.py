"""The one number form of world files and mesh sources."""


def num(value):
    """At most four decimals, no trailing zeros, no negative zero; booleans as Lua writes them."""
    if isinstance(value, bool):
        return "true" if value else "false"
    text = ("%.4f" % value).rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text
