// Gives the resource library a translation unit of its own; the pictures come from rcc.
