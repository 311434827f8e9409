-- The database as it ships, at the current layout.
-- Types follow the program's conventions: text columns compare without regard to case, Yes/No
-- columns hold -1/0, dates are ISO text.

CREATE TABLE SQLErrors (
    [When]       DATETIME NOT NULL,
    [Entry]      INTEGER NOT NULL,
    [CalledFrom] VARCHAR(50) COLLATE NOCASE,
    [SQLNum]     SMALLINT NOT NULL,
    [strSQL]     VARCHAR(100) COLLATE NOCASE,
    [Procedure]  VARCHAR(50) COLLATE NOCASE,
    [Err]        SMALLINT NOT NULL,
    [Error]      VARCHAR(100) COLLATE NOCASE,
    [PartOf]     SMALLINT NOT NULL,
    CONSTRAINT PrimaryKey PRIMARY KEY ([Entry], [PartOf])
);

CREATE TABLE LogFile (
    [ComputerName] VARCHAR(50) COLLATE NOCASE,
    [Tutorials]    VARCHAR(2) COLLATE NOCASE DEFAULT '-1',
    [EfileGuide]   VARCHAR(2) COLLATE NOCASE DEFAULT '-1'
);
INSERT INTO LogFile (ComputerName) VALUES ('SINGLE');
